#pragma once

#include <QWidget>

namespace tidewell {

// A page whose content is not part of this version: says so plainly.
class EmptyPage : public QWidget
{
    Q_OBJECT
public:
    EmptyPage(const QString& title, const QString& explanation, QWidget* parent = nullptr);
};

} // namespace tidewell
