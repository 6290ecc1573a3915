#pragma once

#include "ViewFrame.h"

class QListWidget;
class QVBoxLayout;
class TPluginDir;

// The "Chemistry" view of one tank: the log books and the years with readings on file.
class TfrmMonitor : public ViewFrame
{
    Q_OBJECT

public:
    TfrmMonitor(const TPluginDir& dir, QWidget* parent);

    void Open(const QString& tank);
    // The host-given size the layout follows (initially 650 high).
    void SetLayoutSize(int height, int width);
    void LayoutControls();

    int LayoutHeight = 650;
    int LayoutWidth = 0;

    // Years (four digits) whose readings folder exists for the tank, oldest first.
    QStringList YearsOnFile() const;

private:
    const TPluginDir& m_dir;
    QListWidget* m_books = nullptr;
    QWidget* m_empty = nullptr;
    QVBoxLayout* m_right = nullptr;
};
