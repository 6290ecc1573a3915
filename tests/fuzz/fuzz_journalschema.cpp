/*
 * Builds an SQLite journal database from fuzz bytes and then drives Journal over it. Choices turns
 * each byte into a pick from a fixed list. statement uses those picks to assemble one SQL
 * statement. build runs up to twelve statements into blog.db with plain SQLite and reports the
 * object types found in sqlite_schema. journalSchema keeps the file's bytes, then loads, shows,
 * inserts, updates and deletes through Journal, checking that a file with a view or trigger is
 * never read nor changed.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "host/core/Journal.h"

#include <QFile>

#include <sqlite3.h>

using namespace tidewell;

namespace {
// The input's bytes, read as choices; past the end every choice is the first one.
class Choices
{
public:
    Choices(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    // Maps the next byte to 0..count-1 by remainder and advances. Once the bytes are used up it
    // returns 0, so every later choice is the first entry. Example: byte 11 with count 9 gives 2.
    int pick(int count) { return more() ? m_data[m_at++] % count : 0; }
    // What is left, as text.
    QByteArray rest()
    {
        // Hands back every unread byte as raw text and moves to the end, so more() turns false and
        // build stops after this statement.
        const QByteArray text(reinterpret_cast<const char*>(m_data + m_at), qsizetype(m_size - m_at));
        m_at = m_size;
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// N is deduced from the array, so a list can grow without changing any call.
template <size_t N> const char* one(Choices& in, const char* const (&list)[N])
{
    return list[in.pick(int(N))];
}

// clang-format off
const char* const Names[] = {"TBlog", "tblog", "Other", "\"TBlog\"", "main.TBlog"};
const char* const Columns[] = {
    "ID INTEGER PRIMARY KEY AUTOINCREMENT", "ID INTEGER PRIMARY KEY", "ID TEXT", "Title TEXT", "Title BLOB",
    "OtherID INTEGER", "ADate REAL", "ADate TEXT", "ADateName TEXT", "Notes BLOB", "Notes TEXT",
    "Notes BLOB AS (zeroblob(2000000))", "Extra TEXT CHECK (length(Extra) < 5)",
    "Title TEXT DEFAULT (randomblob(1000))", "Notes BLOB COLLATE NOCASE", "ADateName TEXT NOT NULL"};
const char* const Selects[] = {
    ("WITH RECURSIVE r(ID, Title, OtherID, ADate, ADateName, Notes) AS (SELECT 1, 'x', 0, 0.0, 'd', zeroblob(1000) "
        "UNION ALL SELECT ID + 1, Title, OtherID, ADate, ADateName, Notes FROM r) SELECT * FROM r"),
    "SELECT * FROM Other",
    "SELECT a.* FROM Other a, Other b, Other c, Other d",
    "SELECT 1 AS ID, 'x' AS Title, 0 AS OtherID, 0.0 AS ADate, 'd' AS ADateName, x'00' AS Notes",
    "SELECT * FROM TBlog"};
const char* const Bodies[] = {
    "INSERT INTO TBlog (Title) SELECT Title FROM TBlog",
    "UPDATE TBlog SET Notes = zeroblob(10000000)",
    "DELETE FROM TBlog",
    "SELECT count(*) FROM TBlog a, TBlog b, TBlog c",
    "INSERT INTO Other VALUES (randomblob(100000))"};
const char* const Events[] = {"BEFORE INSERT", "AFTER INSERT", "AFTER UPDATE", "BEFORE DELETE", "INSTEAD OF INSERT"};
const char* const Sizes[] = {"0", "10", "1000", "100000", "33554433"};
const char* const Counts[] = {"1", "10", "1000", "20000"};
const char* const Indexes[] = {"Title", "length(Notes)", "substr(Title, 1, 3)", "ADate * 2", "Notes"};
const char* const Modules[] = {"fts5(ID, Title, OtherID, ADate, ADateName, Notes)",
                               "fts4(ID, Title, OtherID, ADate, ADateName, Notes)",
                               "rtree(ID, a, b)"};
const char* const Pragmas[] = {"journal_mode = WAL", "user_version = 7", "auto_vacuum = FULL",
                               "page_size = 512", "encoding = 'UTF-16'"};
// clang-format on

QByteArray statement(Choices& in)
{
    // Picks 0 to 7 build a statement from the lists; pick 8 runs the rest of the input as SQL.
    switch (in.pick(9)) {
    case 0: {
        QByteArray columns = one(in, Columns);
        // One column plus up to six more; a repeated column makes CREATE TABLE fail, which build
        // ignores.
        for (int n = in.pick(7); n > 0; --n)
            columns += QByteArray(", ") + one(in, Columns);
        return QByteArray("CREATE TABLE ") + one(in, Names) + " (" + columns + ")";
    }
    case 1:
        return QByteArray("CREATE VIEW ") + one(in, Names) + " AS " + one(in, Selects);
    case 2:
        return QByteArray("CREATE TRIGGER t") + QByteArray::number(in.pick(100)) + ' ' + one(in, Events) + " ON " +
               one(in, Names) + " BEGIN " + one(in, Bodies) + "; END";
    case 3:
        return QByteArray("INSERT INTO ") + one(in, Names) + " (Title, ADate, ADateName, Notes) VALUES ('t', " +
               QByteArray::number(in.pick(50000)) + ", 'Jan 1, 2000', zeroblob(" + one(in, Sizes) + "))";
    case 4:
        return QByteArray("INSERT INTO TBlog (Title, ADateName, Notes) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                          "SELECT i + 1 FROM n LIMIT ") +
               one(in, Counts) + ") SELECT 'row ' || i, 'd', zeroblob(" + one(in, Sizes) + " / 1000) FROM n";
    case 5:
        return QByteArray("CREATE INDEX i") + QByteArray::number(in.pick(100)) + " ON " + one(in, Names) + " (" +
               one(in, Indexes) + ")";
    case 6:
        return QByteArray("CREATE VIRTUAL TABLE ") + one(in, Names) + " USING " + one(in, Modules);
    case 7:
        return QByteArray("PRAGMA ") + one(in, Pragmas);
    default:
        return in.rest();
    }
}

// Builds blog.db from the choices as another program would, with plain SQLite: every
// statement runs alone, may fail, and may not run without end while it is built.
QStringList build(const QString& path, Choices& in)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        Fuzz::fail("cannot make the database", __FILE__, __LINE__);
    int work = 0;
    // SQLite calls this every 1000 virtual machine steps, and a nonzero return interrupts the
    // statement, so each statement gets about 20000 calls. The lambda captures nothing, so it
    // converts to the plain function pointer SQLite takes.
    sqlite3_progress_handler(
        db, 1000, [](void* counter) { return ++*static_cast<int*>(counter) > 20000 ? 1 : 0; }, &work);
    // Caps any string or blob at 64 << 20 bytes.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 64 << 20);
    for (int n = 0; n < 12 && in.more(); ++n) {
        // Reset so the step budget applies to each statement, not to the whole build.
        work = 0;
        // Errors are ignored, so later statements still run on whatever earlier ones left.
        sqlite3_exec(db, statement(in).constData(), nullptr, nullptr, nullptr);
    }
    // What the file holds, as the journal will find it.
    QStringList kinds;
    sqlite3_stmt* schema = nullptr;
    work = 0;
    // Only the type column is read, one entry per table, index, view or trigger.
    if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema", -1, &schema, nullptr) == SQLITE_OK) {
        while (sqlite3_step(schema) == SQLITE_ROW)
            kinds.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0))));
    }
    // Finalizing a null statement is a no-op in SQLite, so this also holds when prepare failed.
    sqlite3_finalize(schema);
    sqlite3_close(db);
    return kinds;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

namespace Fuzz {
// A journal database built from hostile schema pieces (views, triggers, virtual tables,
// generated columns, huge rows, many rows): every call ends or says why it could not, and a
// database holding a view or a trigger is never read nor changed.
int journalSchema(const uint8_t* data, size_t size)
{
    const QString folder = freshFolder(QStringLiteral("journalschema"));
    Choices in(data, size);
    const QStringList kinds = build(folder + QStringLiteral("blog.db"), in);
    // Taken after build has closed its connection, so the bytes include everything it wrote.
    const QByteArray before = bytesOf(folder + QStringLiteral("blog.db"));
    // Views and triggers are the objects that make the journal's reads or writes run stored SQL;
    // for these the file must be refused.
    const bool runsCode = kinds.contains(QStringLiteral("view")) || kinds.contains(QStringLiteral("trigger"));

    Journal journal(folder);
    const auto rows = journal.LoadList();
    FUZZ_CHECK(rows || !journal.lastError().isEmpty());
    // A list may never come back from a file holding a view or a trigger.
    FUZZ_CHECK(!(rows && runsCode));
    const auto page = journal.journalPage();
    FUZZ_CHECK(page || !journal.lastError().isEmpty());
    // Zero means there is no row to show or update.
    const qint64 first = rows && !rows->isEmpty() ? rows->first().ID : 0;
    if (first)
        journal.ShowEntry(first);
    // A zero ID must come with a message in lastError.
    const qint64 added = journal.InsertEntry(QStringLiteral("title"), QStringLiteral("notes"));
    FUZZ_CHECK(added || !journal.lastError().isEmpty());
    if (first)
        journal.UpdateEntry(first, QStringLiteral("changed"), QStringLiteral("text"));
    if (added)
        journal.DeleteEntry(added);
    // The comparison comes after the update and delete, so it covers every call made above.
    if (runsCode) {
        FUZZ_CHECK(!added);
        FUZZ_CHECK(bytesOf(folder + QStringLiteral("blog.db")) == before);
    }
    return 0;
}
} // namespace Fuzz
