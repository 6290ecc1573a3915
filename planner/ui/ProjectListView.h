#pragma once

#include <QListWidget>

namespace dayloom {

// The project list: categories bold at the left edge, projects indented, blank spacers.
class ProjectListView : public QListWidget
{
    Q_OBJECT

public:
    explicit ProjectListView(QWidget* parent = nullptr);
    void setEntries(const QStringList& entries);
    QStringList entries() const;
};

} // namespace dayloom
