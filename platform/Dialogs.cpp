/*
 * Routes every dialog call to one process-wide implementation. instance() returns whatever
 * install() last set, or else a ScriptedDialogs that is built on first use and lives to the end of
 * the process, so code run without a window still gets defined answers. The parent window is a
 * separate global pointer that only setParentWindow() changes. ScriptedDialogs takes each of its
 * queues from the front, so answers are used in the order they were queued.
 */
#include "platform/Dialogs.h"

namespace platform {

namespace {
ScriptedDialogs& headless()
{
    static ScriptedDialogs d;
    return d;
}
Dialogs* g_installed = nullptr;
QWidget* g_parent = nullptr; // cleared by the window that set it
} // namespace

Dialogs& Dialogs::instance()
{
    return g_installed ? *g_installed : headless();
}

void Dialogs::install(Dialogs* dialogs)
{
    g_installed = dialogs;
}

void Dialogs::setParentWindow(QWidget* parent)
{
    g_parent = parent;
}

QWidget* Dialogs::parentWindow()
{
    return g_parent;
}

Dialogs::Answer Dialogs::confirm(const QString& title, const QString& text)
{
    // Only Yes passes through; No and Cancel both come back as Cancel, so callers test for Yes
    // alone.
    return question(title, text, true) == Yes ? Yes : Cancel;
}

void ScriptedDialogs::message(Kind kind, const QString& title, const QString& text)
{
    messages.append(Shown{kind, title, text});
}

Dialogs::Answer ScriptedDialogs::question(const QString&, const QString& text, bool)
{
    questions.append(text);
    // Each queued answer is used once, front first; once the queue is empty every question gets
    // m_defaultAnswer.
    return m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
}

Dialogs::Answer ScriptedDialogs::confirm(const QString& title, const QString& text)
{
    confirmations.append(text);
    // Goes through question() so the text is recorded in both questions and confirmations and
    // takes an answer from the same queue.
    return question(title, text, true) == Yes ? Yes : Cancel;
}

QString ScriptedDialogs::openFileName(const QString&, const QString&, const QString&)
{
    // All three file pickers share m_fileNames, so a test queues names in the order the pickers
    // open; an empty queue answers as cancelled.
    return m_fileNames.isEmpty() ? QString() : m_fileNames.takeFirst();
}

QString ScriptedDialogs::saveFileName(const QString&, const QString&, const QString&)
{
    return m_fileNames.isEmpty() ? QString() : m_fileNames.takeFirst();
}

QString ScriptedDialogs::existingDirectory(const QString&, const QString&)
{
    return m_fileNames.isEmpty() ? QString() : m_fileNames.takeFirst();
}

bool ScriptedDialogs::textInput(const QString&, const QString&, QString& value)
{
    if (m_texts.isEmpty())
        return false;
    value = m_texts.takeFirst();
    return true;
}

int ScriptedDialogs::runModal(QDialog& dialog)
{
    ++modalsShown;
    if (m_modals.isEmpty())
        return 0; // QDialog::Rejected
    const ModalHandler handler = m_modals.takeFirst();
    return handler(dialog);
}

bool ScriptedDialogs::choosePrinter(QPrinter&)
{
    ++printersAsked;
    // An empty queue gives false without taking anything.
    return !m_printers.isEmpty() && m_printers.takeFirst();
}

} // namespace platform
