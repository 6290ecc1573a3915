#pragma once

#include <QWidget>

namespace dayloom {

// What a page shows while its part of the planner is not available yet.
class EmptyState : public QWidget
{
public:
    EmptyState(const QString& title, const QString& text, QWidget* parent = nullptr);
};

} // namespace dayloom
