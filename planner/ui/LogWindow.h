#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace dayloom {

class PlannerLog;

// The "Log" window: the planner's log, newest entry on top.
class LogWindow : public QDialog
{
    Q_OBJECT

public:
    explicit LogWindow(const PlannerLog& log, QWidget* parent = nullptr);
    QString text() const;

private:
    QPlainTextEdit* m_memo;
};

} // namespace dayloom
