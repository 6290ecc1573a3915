/*
 * Turns an "Execute" request into a plan and then carries it out. plan trims and lowercases the
 * command name. For "winexecute" it splits a command line into a program and its arguments; for
 * "shellexecute" it picks one of three actions: open an address, start a program or open a
 * document. run acts on the chosen action. An unknown command leaves the action at Nothing.
 */
#include "conditions/core/ShellCommand.h"

#include "platform/Shell.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace platform;

namespace conditions {

namespace {
bool looksLikeAddress(const QString& text)
{
    // The scheme needs a letter and at least one more scheme character before the colon, so a
    // drive path such as "C:\x" never matches.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // Text that names an existing file or folder is never taken for an address, even when it
    // matches the scheme.
    return scheme.match(text).hasMatch() && !QFileInfo::exists(text);
}

bool isProgramFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}
} // namespace

ShellCommand ShellCommand::plan(const QString& command, const QString& target, const QString& parameters)
{
    ShellCommand c;
    const QString cmd = command.trimmed().toLower();
    if (cmd == QLatin1String("winexecute")) {
        c.commandLine = parameters.isEmpty() ? target : target + u' ' + parameters;
        // An existing program path keeps its blanks; otherwise the line is split as typed.
        QStringList parts = QFileInfo(target).isFile() ? QStringList{target} + QProcess::splitCommand(parameters)
                                                       : QProcess::splitCommand(c.commandLine);
        // A blank line gives no program, and the plan stays Nothing.
        if (parts.isEmpty())
            return c;
        c.action = StartProgram;
        c.program = parts.takeFirst();
        c.arguments = parts;
    } else if (cmd == QLatin1String("shellexecute")) {
        if (target.trimmed().isEmpty())
            return c;
        if (looksLikeAddress(target)) {
            c.action = OpenAddress;
            c.target = target;
        } else if (isProgramFile(target) ||
                   (!QFileInfo::exists(target) && !QStandardPaths::findExecutable(target).isEmpty())) {
            c.action = StartProgram;
            c.program = target;
            c.arguments = QProcess::splitCommand(parameters);
        } else {
            c.action = OpenDocument;
            c.target = target;
        }
    }
    return c;
}

bool ShellCommand::run() const
{
    switch (action) {
    case StartProgram:
        return QProcess::startDetached(program, arguments);
    case OpenDocument:
        return Shell::openPath(target);
    case OpenAddress:
        return Shell::openUrl(target);
    // Nothing returns true, so an unknown command is not reported as a failure.
    case Nothing:
        break;
    }
    return true;
}

} // namespace conditions
