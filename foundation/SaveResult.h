#pragma once

#include <QString>

namespace foundation {

// The outcome of saving what the user typed: which file could not be written and why, or
// that the user cancelled. The windows show message() so every failed save reads the same
// way. Every save returns one, and the compiler reports a caller that ignores it.
struct [[nodiscard]] SaveResult
{
    QString Path;           // the file that could not be written; empty when everything was saved
    QString Reason;         // what the system said, when it said anything
    bool Cancelled = false; // the user stopped the save (no file named): nothing was written

    bool ok() const { return Path.isEmpty() && !Cancelled; }
    explicit operator bool() const { return ok(); }
    static SaveResult saved() { return {}; }
    static SaveResult failed(const QString& path, const QString& reason = QString()) { return {path, reason}; }
    static SaveResult cancelled() { return {QString(), QString(), true}; }
    // "Could not save: " + path, and the reason on a line of its own; "File not saved" when cancelled.
    QString message() const
    {
        if (Cancelled)
            return QStringLiteral("File not saved");
        QString text = QStringLiteral("Could not save: ") + Path;
        if (!Reason.isEmpty())
            text += u'\n' + Reason;
        return text;
    }
};

} // namespace foundation
