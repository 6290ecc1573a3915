#pragma once

#include <QString>

namespace foundation {

// The outcome of saving what the user typed: which file could not be written and why.
// The windows show message() so every failed save reads the same way.
struct SaveResult
{
    QString Path;   // the file that could not be written; empty when everything was saved
    QString Reason; // what the system said, when it said anything

    bool ok() const { return Path.isEmpty(); }
    explicit operator bool() const { return ok(); }
    static SaveResult saved() { return {}; }
    static SaveResult failed(const QString& path, const QString& reason = QString()) { return {path, reason}; }
    // "Could not save: " + path, and the reason on a line of its own.
    QString message() const
    {
        QString text = QStringLiteral("Could not save: ") + Path;
        if (!Reason.isEmpty())
            text += u'\n' + Reason;
        return text;
    }
};

} // namespace foundation
