#pragma once

#include "foundation/SaveResult.h"
#include "host/core/SqliteDb.h"

#include <QList>
#include <QString>
#include <optional>

namespace tidewell {

// One row of the entry list.
struct JournalRow
{
    qint64 ID = 0;
    QString Title; // decoded
    QString ADateName;
};

// One entry as the edit page shows it.
struct JournalEntry
{
    qint64 ID = 0;
    QString Title; // decoded
    QString Notes; // decoded
    double ADate = 0;
    QString ADateName;
};

// The notes journal of one blog folder: the database "blog.db" (table TBlog), the page
// "blog.html" written from it, the owner photo "user.jpg" and the introduction "intro.txt".
// Every call opens the database anew, so another program's changes are always seen.
class Journal
{
public:
    explicit Journal(const QString& blogDir);

    QString blogDir() const { return m_blogDir; }
    QString databasePath() const { return m_blogDir + QStringLiteral("blog.db"); }
    QString pagePath() const { return m_blogDir + QStringLiteral("blog.html"); }
    QString photoPath() const { return m_blogDir + QStringLiteral("user.jpg"); }
    QString introPath() const { return m_blogDir + QStringLiteral("intro.txt"); }

    // A missing database is created with the welcome entry. One that exists is never
    // replaced, whatever state it is in.
    bool ensureDatabase();

    // The entries, newest first (the database's last row first); nullopt with lastError().
    std::optional<QList<JournalRow>> LoadList();
    // nullopt with lastError() "Not Found" when the row is missing.
    std::optional<JournalEntry> ShowEntry(qint64 id);
    // Adds an entry dated today; returns its ID, or 0 with lastError().
    qint64 InsertEntry(const QString& title, const QString& text);
    // Changes the entry id, or adds one when id is 0; returns the entry's ID or 0.
    qint64 UpdateEntry(qint64 id, const QString& title, const QString& text);
    // Deletes the entry; the last remaining entry is never deleted.
    bool DeleteEntry(qint64 id);
    // Writes "blog.html" whole. A failure names the page, with why it could not be made
    // (the database unreadable) or written; lastError() says the same.
    foundation::SaveResult WriteJournalPage();
    // The page's text as WriteJournalPage writes it.
    std::optional<QString> journalPage();

    QString lastError() const { return m_error; }

    static QString welcomeTitle();
    static QString welcomeText();

private:
    bool openDatabase(SqliteDb& db);
    bool fail(const QString& message);
    // The database's last error, naming the file.
    bool failed(const SqliteDb& db);

    QString m_blogDir;
    QString m_error;
};

} // namespace tidewell
