/*
 * The widget implementation of Dialogs: each override opens a real window parented to
 * parentWindow(), and the message boxes all share showBox(), which passes them through runModal().
 */
#pragma once

#include "platform/Dialogs.h"

#include <QMessageBox>

namespace platform {

// The real message boxes and file dialogs. Message boxes are shown through runModal.
class WidgetDialogs : public Dialogs
{
public:
    void message(Kind kind, const QString& title, const QString& text) override;
    Answer question(const QString& title, const QString& text, bool withCancel) override;
    Answer confirm(const QString& title, const QString& text) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString existingDirectory(const QString& caption, const QString& dir) override;
    bool textInput(const QString& title, const QString& label, QString& value) override;
    // Every message box passes through this one virtual, so a subclass that overrides it sees each
    // box before it runs.
    int runModal(QDialog& dialog) override;
    bool choosePrinter(QPrinter& printer) override;

private:
    // Builds and runs one message box and returns the button clicked, or Cancel when runModal()
    // returns -1.
    QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
};

} // namespace platform
