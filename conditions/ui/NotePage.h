#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace conditions {

// The bottom panel's note page: the day's note text and its buttons.
class NotePage : public QWidget
{
    Q_OBJECT

public:
    explicit NotePage(QWidget* parent);

    QLabel* Caption = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* ViewAll = nullptr;

signals:
    // The memo lost the keyboard focus.
    void memoLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace conditions
