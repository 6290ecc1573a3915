/*
 * Shows real Qt widget dialogs parented to parentWindow(). message(), question() and confirm() all
 * go through showBox(), which builds a QMessageBox, runs it through runModal() and maps the
 * clicked button back to a standard button. File, directory and text choices use Qt's static
 * dialogs, and choosePrinter() uses a QPrintDialog on the caller's printer. An empty title falls
 * back to the application's display name.
 */
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {
QString titleOr(const QString& title)
{
    // An empty title becomes the application's display name.
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}
} // namespace

QMessageBox::StandardButton WidgetDialogs::showBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, titleOr(title), text, buttons, parentWindow());
    // With NoButton, QMessageBox picks the default button itself.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // Through runModal like every other modal window, so a test can see the real box.
    if (runModal(box) == -1)
        return QMessageBox::Cancel;
    // A click on something other than a standard button maps to NoButton, which the callers'
    // fallbacks handle.
    return box.standardButton(box.clickedButton());
}

void WidgetDialogs::message(Kind kind, const QString& title, const QString& text)
{
    // Information and Warning map directly; any other kind gets the Critical icon.
    const QMessageBox::Icon icon = kind == Information ? QMessageBox::Information
                                   : kind == Warning   ? QMessageBox::Warning
                                                       : QMessageBox::Critical;
    showBox(icon, title, text, QMessageBox::Ok);
}

Dialogs::Answer WidgetDialogs::question(const QString& title, const QString& text, bool withCancel)
{
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    switch (showBox(QMessageBox::Question, title, text, buttons)) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    // Anything but Yes or No, such as closing the box, is Cancel when Cancel was offered, else No.
    default:
        return withCancel ? Cancel : No;
    }
}

Dialogs::Answer WidgetDialogs::confirm(const QString& title, const QString& text)
{
    // Cancel is the default, so Enter alone never confirms.
    const auto answer =
        showBox(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Yes ? Yes : Cancel;
}

QString WidgetDialogs::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    // Qt returns an empty string when the user cancels; the save and directory choosers below do
    // the same.
    return QFileDialog::getOpenFileName(parentWindow(), caption, dir, filter);
}

QString WidgetDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), caption, dir, filter);
}

QString WidgetDialogs::existingDirectory(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parentWindow(), caption, dir);
}

bool WidgetDialogs::textInput(const QString& title, const QString& label, QString& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parentWindow(), titleOr(title), label, QLineEdit::Normal, value, &ok);
    // On cancel, value keeps what the caller passed in: "Draft" stays "Draft".
    if (ok)
        value = text;
    return ok;
}

int WidgetDialogs::runModal(QDialog& dialog)
{
    // exec() blocks until the dialog closes and returns its result code.
    return dialog.exec();
}

bool WidgetDialogs::choosePrinter(QPrinter& printer)
{
    // Without a printer Qt quietly turns the printer into a PDF writer; only a file chosen
    // beforehand makes that the user's intent.
    if (printer.outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
        message(Information, QString(),
                QStringLiteral("No printer is installed. Add a printer in the system settings "
                               "and try again."));
        // The user is told why and nothing prints.
        return false;
    }
    // The dialog edits the printer's settings in place; only Accepted means print.
    QPrintDialog dialog(&printer, parentWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace platform
