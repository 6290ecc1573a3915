#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace conditions {

// "Notes": every note of a log book's year, with a print button.
class Tfrmnote : public QDialog
{
    Q_OBJECT

public:
    Tfrmnote(const QString& title, const QString& text, QWidget* parent);

    QString title() const;
    QString text() const;
    // Prints through the printer set-up dialog.
    void PrintClick();
    // kind: a platform::PrintTarget::Kind.
    void printTo(int kind);

private:
    QLabel* m_title = nullptr;
    QPlainTextEdit* m_memo = nullptr;
};

} // namespace conditions
