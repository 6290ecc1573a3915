/*
 * Keeps the journal's dated notes in an SQLite table TBlog inside the blog folder and renders them
 * as the published page. Each public operation opens its own SqliteDb through openDatabase. That
 * call first makes sure the file exists, creating it with one welcome entry, and then refuses a
 * file whose TBlog lacks the expected columns. Titles and notes pass through JournalMarkup::encode
 * on the way in and decode on the way out. Errors are stored by fail, whose false return becomes 0
 * in the methods that return an id.
 */
#include "host/core/Journal.h"

#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "host/core/JournalMarkup.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace {
// Ascending ID order; LoadList and journalPage walk the result backwards to show the newest entry
// first.
const QString SelectAll = QStringLiteral("SELECT * FROM TBlog ORDER BY ID");

// Stored dates are English whatever the locale, so a page published from one machine
// reads the same as from another.
QString dateName(const QDate& day)
{
    // Short month name, day without a leading zero, four-digit year, always with English month
    // names.
    return DateFormat::format(QStringLiteral("mmm d, yyyy"), day, DateFormat::Names::English);
}

// Notes are kept as bytes (the column is declared BLOB); titles as text.
QVariant notesValue(const QString& text)
{
    // Stored as UTF-8 bytes, which is why journalPage's text lambda turns QByteArray values back
    // with fromUtf8.
    return QVariant(JournalMarkup::encode(text).toUtf8());
}
} // namespace

// Adding the slash lets file names be joined straight onto the folder. An empty folder stays
// empty.
Journal::Journal(const QString& blogDir) : m_blogDir(blogDir)
{
    if (!m_blogDir.isEmpty() && !m_blogDir.endsWith(u'/'))
        m_blogDir += u'/';
}

QString Journal::welcomeTitle()
{
    return QStringLiteral("Welcome to your aquarium notes");
}

QString Journal::welcomeText()
{
    return QStringLiteral(
        "This journal keeps dated notes about your tanks: what you changed, what you saw, what you plan. "
        "Click New to start an entry, give it a title and write below; Save keeps it. Pick an entry in the list "
        "to change it and click Save It.\n"
        "Notes may hold HTML, and a few tags of their own:\n"
        "[CODE][url=https://example.org]a link[/url]   [img https://example.org/fish.jpg][/CODE]"
        "and CODE tags in brackets around text that is shown as typed.\n"
        "The Preview tab shows the page your report site opens with.");
}

// Returns false so a bool method can end with return fail(...). In the qint64 methods that false
// converts to 0, the id that means failure.
bool Journal::fail(const QString& message)
{
    m_error = message;
    return false;
}

bool Journal::failed(const SqliteDb& db)
{
    return fail(databasePath() + QStringLiteral(": ") + db.lastError());
}

// An existing file is accepted without looking inside; openDatabase checks its schema afterwards.
bool Journal::ensureDatabase()
{
    const QString path = databasePath();
    if (QFileInfo::exists(path))
        return true;
    if (!QDir().mkpath(m_blogDir))
        return fail(QStringLiteral("blog.db does not exist and the folder %1 could not be made.").arg(m_blogDir));
    // Built beside and renamed, so a half-made database never takes the place of one.
    const QString building = path + QStringLiteral(".new");
    // Clears a ".new" left by an earlier attempt that stopped before the rename.
    QFile::remove(building);
    {
        SqliteDb db;
        const double today = DateFormat::toDaySerial(Clock::today());
        // Short-circuits at the first failing step. The welcome entry gets a random OtherID from 0
        // to 4999 and today's day serial as its date.
        const bool ok =
            db.open(building, SqliteDb::Mode::ReadWriteCreate) &&
            db.exec(QStringLiteral("CREATE TABLE TBlog (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "Title TEXT, OtherID INTEGER, ADate REAL, ADateName TEXT, "
                                   "Notes BLOB)")) &&
            db.exec(QStringLiteral("INSERT INTO TBlog(Title,OtherID,ADate,ADateName,Notes) "
                                   "VALUES (?,?,?,?,?)"),
                    {JournalMarkup::encode(welcomeTitle()), qint64(QRandomGenerator::global()->bounded(5000)), today,
                     dateName(Clock::today()), notesValue(welcomeText())});
        if (!ok) {
            // The error is taken before the connection is closed and the partial file is removed.
            const QString error = db.lastError();
            db.close();
            QFile::remove(building);
            return fail(QStringLiteral("blog.db does not exist and could not be created: ") + error);
        }
    }
    // QFile::rename does not overwrite. If blog.db appeared meanwhile, for example made by another
    // instance, the rename fails but that file is kept and counts as success.
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        if (!QFileInfo::exists(path))
            return fail(QStringLiteral("blog.db does not exist and could not be created in ") + m_blogDir);
    }
    return true;
}

// On every false return m_error says why; on true, db is open and TBlog has at least the columns
// listed.
bool Journal::openDatabase(SqliteDb& db)
{
    if (!ensureDatabase())
        return false;
    if (!db.open(databasePath()))
        return fail(
            QStringLiteral("The journal database %1 could not be opened: %2").arg(databasePath(), db.lastError()));
    // Only the table this program makes is ever queried: a file from someone else's tank
    // file may define TBlog as something that never ends.
    const auto schema =
        db.checkSchema(QStringLiteral("TBlog"), {QStringLiteral("ID"), QStringLiteral("Title"), QStringLiteral("ADate"),
                                                 QStringLiteral("ADateName"), QStringLiteral("Notes")});
    if (schema == SqliteDb::Schema::Unreadable)
        return fail(QStringLiteral("The journal database %1 cannot be read: %2").arg(databasePath(), db.lastError()));
    if (schema == SqliteDb::Schema::Unexpected)
        return fail(QStringLiteral("The journal database %1 was not made by this program (%2), so it was left alone.")
                        .arg(databasePath(), db.lastError()));
    return true;
}

// Returns entries newest first: rows with IDs 1, 2, 3 come back as 3, 2, 1. Columns are found by
// name, so their order in the table does not matter. A missing ID, Title or ADateName column fails
// the whole load.
std::optional<QList<JournalRow>> Journal::LoadList()
{
    SqliteDb db;
    if (!openDatabase(db))
        return std::nullopt;
    const auto result = db.query(SelectAll);
    if (!result) {
        fail(QStringLiteral("The journal database %1 cannot be read: %2").arg(databasePath(), db.lastError()));
        return std::nullopt;
    }
    const int id = result->column(QStringLiteral("ID"));
    const int title = result->column(QStringLiteral("Title"));
    const int name = result->column(QStringLiteral("ADateName"));
    if (id < 0 || title < 0 || name < 0) {
        fail(QStringLiteral("The journal database %1 has no usable table TBlog.").arg(databasePath()));
        return std::nullopt;
    }
    QList<JournalRow> rows;
    rows.reserve(result->rowCount());
    for (auto it = result->Rows.crbegin(); it != result->Rows.crend(); ++it)
        rows.append(
            {it->at(id).toLongLong(), JournalMarkup::decode(it->at(title).toString()), it->at(name).toString()});
    return rows;
}

std::optional<JournalEntry> Journal::ShowEntry(qint64 id)
{
    SqliteDb db;
    if (!openDatabase(db))
        return std::nullopt;
    const auto result = db.query(QStringLiteral("SELECT * FROM TBlog where ID = ?"), {id});
    if (!result) {
        fail(QStringLiteral("The journal database %1 cannot be read: %2").arg(databasePath(), db.lastError()));
        return std::nullopt;
    }
    if (result->rowCount() == 0) {
        fail(QStringLiteral("Not Found"));
        return std::nullopt;
    }
    JournalEntry entry;
    entry.ID = id;
    entry.Title = JournalMarkup::decode(result->text(0, QStringLiteral("Title")));
    entry.Notes = JournalMarkup::decode(result->text(0, QStringLiteral("Notes")));
    entry.ADate = result->field(0, QStringLiteral("ADate")).value_or(QVariant()).toDouble();
    entry.ADateName = result->text(0, QStringLiteral("ADateName"));
    return entry;
}

// Returns the new row's ID, or 0 after a blank title, an open failure, a failed insert (rolled
// back) or a failed commit.
qint64 Journal::InsertEntry(const QString& title, const QString& text)
{
    if (title.trimmed().isEmpty())
        return fail(QStringLiteral("Error : Title is blank! "));
    SqliteDb db;
    if (!openDatabase(db))
        return 0;
    const QDate today = Clock::today();
    db.beginTransaction(); // an open transaction is joined, as before
    if (!db.exec(QStringLiteral("INSERT INTO TBlog(Title,OtherID,ADate,ADateName,Notes) VALUES (?,?,?,?,?)"),
                 {JournalMarkup::encode(title), qint64(QRandomGenerator::global()->bounded(5000)),
                  double(DateFormat::toDaySerial(today)), dateName(today), notesValue(text)})) {
        failed(db);
        db.rollback();
        return 0;
    }
    // Read before commit, on the same connection that did the insert.
    const qint64 id = db.lastInsertId();
    if (!db.commit())
        return failed(db);
    return id;
}

// ID 0 stands for an entry not yet saved, so it is inserted instead. Only Title and Notes change;
// the entry's date and date name stay as first written.
qint64 Journal::UpdateEntry(qint64 id, const QString& title, const QString& text)
{
    if (title.trimmed().isEmpty())
        return fail(QStringLiteral("Error: The Title is blank!"));
    if (id == 0)
        return InsertEntry(title, text);
    SqliteDb db;
    if (!openDatabase(db))
        return 0;
    if (!db.beginTransaction())
        return failed(db);
    if (!db.exec(QStringLiteral("UPDATE TBlog SET Title=?, Notes=? WHERE ID=?"),
                 {JournalMarkup::encode(title), notesValue(text), id})) {
        failed(db);
        db.rollback();
        return 0;
    }
    if (!db.commit())
        return failed(db);
    return id;
}

// The journal is never emptied: with one row the delete is refused, with two it goes ahead. A
// count query that fails, or returns no single row, is reported with the database's error.
bool Journal::DeleteEntry(qint64 id)
{
    SqliteDb db;
    if (!openDatabase(db))
        return false;
    const auto count = db.query(QStringLiteral("SELECT COUNT(*) AS N FROM TBlog"));
    if (!count || count->rowCount() != 1)
        return failed(db);
    if (count->Rows.first().first().toLongLong() <= 1)
        return fail(QStringLiteral("The last entry of the journal cannot be deleted."));
    if (!db.exec(QStringLiteral("DELETE FROM TBlog where ID = ?"), {id}))
        return failed(db);
    return true;
}

// The intro file is optional; a missing or unreadable one leaves an empty intro. Every stored
// title and note passes through publishable before it goes into the page.
std::optional<QString> Journal::journalPage()
{
    SqliteDb db;
    if (!openDatabase(db))
        return std::nullopt;
    const auto result = db.query(SelectAll);
    if (!result) {
        fail(QStringLiteral("The journal database %1 cannot be read: %2").arg(databasePath(), db.lastError()));
        return std::nullopt;
    }
    const QString intro = QFileInfo::exists(introPath()) ? TextFile::read(introPath()).value_or(QString()) : QString();
    QStringList lines = {QStringLiteral("<html>"), QStringLiteral("<head>"),
                         // The page is written as UTF-8; without this a browser may guess otherwise.
                         QStringLiteral("<meta charset=\"utf-8\">"),
                         QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"theme/main.css\" />"),
                         QStringLiteral("<Title>Aquarium Notes </Title>"), QStringLiteral("</head>"),
                         QStringLiteral("<style>"), QStringLiteral("</style>"), QStringLiteral("<body>"),
                         QStringLiteral("<h1>Aquarium Notes</h1>"), QStringLiteral("<img src=user.jpg >"),
                         QStringLiteral("<br clear=all>"), JournalMarkup::publishable(intro), QString()};
    const int dateName = result->column(QStringLiteral("ADateName"));
    const int title = result->column(QStringLiteral("Title"));
    const int notes = result->column(QStringLiteral("Notes"));
    if (dateName < 0 || title < 0 || notes < 0) {
        fail(QStringLiteral("The journal database %1 has no usable table TBlog.").arg(databasePath()));
        return std::nullopt;
    }
    // Notes arrive as bytes and titles as text; the lambda handles both, so a column stored either
    // way reads the same.
    auto text = [](const QVariant& value) {
        return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
    };
    // Each row's block goes to the same place, so the newest row ends up first.
    for (int row = result->rowCount() - 1; row >= 0; --row) {
        const QList<QVariant>& values = result->Rows.at(row);
        lines.append(QStringLiteral("<table ><tr><td>"));
        lines.append(QStringLiteral("<b>") + values.at(dateName).toString().toHtmlEscaped() + QStringLiteral(" - ") +
                     JournalMarkup::publishable(JournalMarkup::decode(text(values.at(title)))) +
                     QStringLiteral("</b>"));
        lines.append(QStringLiteral("<p>&nbsp;") +
                     JournalMarkup::publishable(JournalMarkup::decode(text(values.at(notes)))) +
                     QStringLiteral("</p>"));
        lines.append(QStringLiteral("</dt></tr></table><br>"));
    }
    lines << QString() << QStringLiteral("</body>") << QStringLiteral("</html>");
    // The page is one string; WriteJournalPage encodes it as UTF-8, matching the charset declared
    // in its head.
    return TextFile::joinLines(lines);
}

// A page that cannot be built is reported with m_error. A failed write copies its message into
// m_error, so the stored error and the returned result agree.
SaveResult Journal::WriteJournalPage()
{
    const auto page = journalPage();
    if (!page)
        return SaveResult::failed(pagePath(), m_error);
    SaveResult saved = TextFile::writeBytes(pagePath(), page->toUtf8());
    if (!saved)
        fail(saved.message());
    return saved;
}

} // namespace tidewell
