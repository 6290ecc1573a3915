/*
 * Echoes each message and question to standard output, then lets the scripted base record and
 * answer it, so a test driving a real program sees both the prompts and the replies.
 */
#include "platform/PrintedDialogs.h"

#include <QTextStream>

namespace platform {

void PrintedDialogs::message(Kind kind, const QString& title, const QString& text)
{
    QTextStream(stdout) << "dialog.message: " << text << Qt::endl;
    ScriptedDialogs::message(kind, title, text);
}

Dialogs::Answer PrintedDialogs::question(const QString& title, const QString& text, bool withCancel)
{
    QTextStream(stdout) << "dialog.question: " << text << Qt::endl;
    return ScriptedDialogs::question(title, text, withCancel);
}

std::unique_ptr<PrintedDialogs> PrintedDialogs::fromEnvironment()
{
    if (!qEnvironmentVariableIsSet("QUILLFEN_DIALOG_ANSWERS"))
        return nullptr;
    auto dialogs = std::make_unique<PrintedDialogs>();
    for (const QString& word : qEnvironmentVariable("QUILLFEN_DIALOG_ANSWERS").split(u',', Qt::SkipEmptyParts)) {
        const QString answer = word.trimmed().toLower();
        // Each word is trimmed and lowercased; "yes" and "cancel" map to themselves and any other
        // word, "no" included, queues No, so "Yes, x ,cancel" queues Yes, No, Cancel.
        dialogs->queueAnswer(answer == QLatin1String("yes") ? Yes : answer == QLatin1String("cancel") ? Cancel : No);
    }
    return dialogs;
}

} // namespace platform
