#pragma once

#include <QString>
#include <QStringList>

namespace conditions {

// What "Execute" does with a command and its two parameters. Programs are started
// without a shell; documents and addresses are opened through the desktop.
class ShellCommand
{
public:
    enum Action
    {
        Nothing,
        StartProgram,
        OpenDocument,
        OpenAddress
    };

    static ShellCommand plan(const QString& command, const QString& target, const QString& parameters);
    // Carries the plan out; false when the program could not start or the desktop refused.
    bool run() const;

    Action action = Nothing;
    QString program;       // StartProgram
    QStringList arguments; // StartProgram
    QString target;        // OpenDocument (a path) or OpenAddress (a URL)
    QString commandLine;   // "winexecute": what was asked for, for the log
};

} // namespace conditions
