/*
 * Checks the journal on three levels. JournalMarkup turns typed text into page HTML, SqliteDb runs
 * guarded queries and types their results, and Journal keeps entries in blog.db and writes
 * blog.html from them. init gives each test function a fresh temporary folder with an empty blog
 * subfolder, and a clock fixed at 5 Jan 2011 09:30 so that stored and shown dates are known;
 * cleanup restores the real clock. The helpers read stored rows through a separate connection, or
 * build databases with the plain SQLite API, so tests can hand Journal files it did not make.
 * Several tests end by checking that a refused database file is unchanged byte for byte.
 */
#include "foundation/Clock.h"
#include "host/core/Journal.h"
#include "host/core/JournalMarkup.h"
#include "host/core/SqliteDb.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace foundation;
using namespace platform;
using namespace tidewell;

using namespace tidewell;

class TestJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString blogDir() const { return m_dir->path() + "/blog/"; }

    // The row as the database holds it, read past the journal's own decoding.
    QueryResult raw(const QString& sql)
    {
        // A connection separate from the Journal's, so the row is seen as it is stored.
        SqliteDb db;
        if (!db.open(blogDir() + "blog.db"))
            qFatal("cannot open");
        // A failed query yields an empty result, which makes the caller's checks fail rather than
        // crash.
        return db.query(sql).value_or(QueryResult());
    }

    // Makes blog.db with plain SQLite, as another program would, without this program's guards.
    void writeForeignDatabase(const QStringList& statements)
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(blogDir() + "blog.db").constData(), &db), SQLITE_OK);
        for (const QString& sql : statements) {
            char* error = nullptr;
            const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
            // The message is empty on success. sqlite3_free accepts a null pointer, so the free
            // runs on every path.
            const QString why = QString::fromUtf8(error ? error : "");
            sqlite3_free(error);
            QVERIFY2(rc == SQLITE_OK, qPrintable(sql + ": " + why));
        }
        sqlite3_close(db);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QDir().mkpath(blogDir());
        // Every date written in these tests comes from this fixed moment unless a test moves it,
        // so ADateName reads "Jan 5, 2011".
        Clock::setNow([] { return QDateTime(QDate(2011, 1, 5), QTime(9, 30)); });
    }
    // An empty function restores the real clock, so later tests see no fixed date.
    void cleanup() { Clock::setNow({}); }

    void markup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("plain and html kept") << "a <b>b</b> & c"
                                             << "a <b>b</b> & c";
        // Unknown bracket tags, here [b], are copied unchanged.
        QTest::newRow("three-character tag copied") << "[b]x"
                                                    << "[b]x";
        QTest::newRow("links and image")
            << "[url=a]b[/url] [IMG=c]d[/IMG] [url=e]f[/url]"
            << "<a target=\"_blank\" href=\"a\">b</a> <img src=\"c\" alt=\"d\"> <a target=\"_blank\" href=\"e\">f</a>";
        QTest::newRow("url with space") << "[url http://x.org]"
                                        << "<a target=\"_blank\" href=\"http://x.org\">http://x.org</a>";
        QTest::newRow("img with space") << "[IMG p.png]"
                                        << "<img src=\"p.png\">";
        // The picture's name and extension keep the case typed: [Gif smile] becomes smile.Gif.
        QTest::newRow("gif keeps case") << "[Gif smile]"
                                        << "<img src=\"smile.Gif\">";
        // The closing code tag matches in any case. Whatever lies inside the block, even HTML or
        // other bracket tags, is copied unchanged.
        QTest::newRow("code block") << "[CODE]<b>[/code] after"
                                    << "<div id=sourcecode><b></div> after";
        QTest::newRow("code with text inside") << "x[code]a [url=q] b[/CODE]y"
                                               << "x<div id=sourcecode>a [url=q] b</div>y";
        // Only the exact CODE tag opens a block; CODEX is an unknown tag and is copied.
        QTest::newRow("code tag longer") << "[CODEX]"
                                         << "[CODEX]";
        QTest::newRow("code not closed") << "[CODE]abc"
                                         << "[CODE]abc";
        // "[/CODE" without its bracket still ends the block, and the text from it onwards is
        // copied after the div.
        QTest::newRow("code end without bracket") << "[CODE]abc[/CODE and on"
                                                  << "<div id=sourcecode>abc</div>[/CODE and on";
        QTest::newRow("close without open") << "[/url][/IMG]"
                                            << "[/url][/IMG]";
        QTest::newRow("bracket not closed") << "a [url=x and more [b"
                                            << "a [url=x and more [b";
        QTest::newRow("unknown tag") << "[quote]q[/quote]"
                                     << "[quote]q[/quote]";
        // The tag text inside the brackets is "url=" plus 251 characters, 255 in all, and is
        // copied unchanged. At 4 plus 250, or 254, in the next row, it becomes a link.
        QTest::newRow("tag of 255") << "[url=" + QString(251, 'x') + "]"
                                    << "[url=" + QString(251, 'x') + "]";
        QTest::newRow("tag of 254") << "[url=" + QString(250, 'x') + "]"
                                    << "<a target=\"_blank\" href=\"" + QString(250, 'x') + "\">";
    }
    void markup()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(JournalMarkup::MarkupToHtml(text), html);
    }

    // What a keeper types, as it goes into the published page.
    void publishable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        // clang-format off
        QTest::newRow("plain text") << "Fed the fish" << "Fed the fish";
        QTest::newRow("bold, italics") << "<b>big</b> and <i>small</i>" << "<b>big</b> and <i>small</i>";
        // Elements left open are closed, tables gain a tbody, and attribute values are quoted.
        QTest::newRow("list") << "<ul><li>one<li>two</ul>" << "<ul><li>one</li><li>two</li></ul>";
        QTest::newRow("table") << "<table border=1><tr><td colspan=2>x</td></tr></table>"
                               << "<table border=\"1\"><tbody><tr><td colspan=\"2\">x</td></tr></tbody></table>";
        // A bare ampersand inside an address becomes &amp;.
        QTest::newRow("link") << "<a href=\"https://example.org/a?b=1&c=2\">site</a>"
                              << "<a href=\"https://example.org/a?b=1&amp;c=2\">site</a>";
        QTest::newRow("picture") << "<img src=\"images/fish.jpg\" alt=\"a fish\" width=\"40\">"
                                 << "<img src=\"images/fish.jpg\" alt=\"a fish\" width=\"40\">";
        QTest::newRow("bracket link") << "[url=http://a.example]A[/url]"
                                      << "<a target=\"_blank\" href=\"http://a.example\">A</a>";
        QTest::newRow("bracket picture") << "[IMG=user.jpg]me[/IMG]" << "<img src=\"user.jpg\" alt=\"me\">";
        // Bracket markup is converted first and then cleaned like the rest, so the < inside the
        // code block is escaped and its id is quoted.
        QTest::newRow("bracket code") << "[CODE]if (a < b) x();[/CODE]"
                                      << "<div id=\"sourcecode\">if (a &lt; b) x();</div>";
        // Scripts, styles, frames, objects, scripts inside svg, forms and comments are dropped
        // together with their content.
        QTest::newRow("script") << "a<script>alert(1)</script>b" << "ab";
        QTest::newRow("script in capitals") << "<SCRIPT src=x.js></SCRIPT>ok" << "ok";
        QTest::newRow("style") << "<style>body{display:none}</style>x" << "x";
        QTest::newRow("iframe") << "<iframe src=\"file:///etc/hostname\"></iframe>x" << "x";
        QTest::newRow("object") << "<object data=\"x.swf\"><embed src=\"x.swf\"></object>x" << "x";
        QTest::newRow("svg with script") << "<svg><script>alert(1)</script></svg>x" << "x";
        // Event attributes are removed and their element is kept.
        QTest::newRow("event attribute") << "<img src=\"a.png\" onerror=\"alert(1)\">" << "<img src=\"a.png\">";
        QTest::newRow("event on bold") << "<b onmouseover=alert(1)>x</b>" << "<b>x</b>";
        QTest::newRow("javascript link") << "<a href=\"javascript:alert(1)\">x</a>" << "<a>x</a>";
        // Leading spaces and a character reference inside the scheme still mark the address as
        // javascript, so the href is dropped.
        QTest::newRow("javascript hidden") << "<a href=\"  jav&#x09;ascript:alert(1)\">x</a>" << "<a>x</a>";
        // A link made from bracket markup loses its href but keeps its target.
        QTest::newRow("javascript in brackets") << "[url=javascript:alert(1)]x[/url]" << "<a target=\"_blank\">x</a>";
        QTest::newRow("data picture") << "<img src=\"data:image/png;base64,AAAA\">" << "<img>";
        QTest::newRow("data in brackets") << "[IMG data:text/html,x]" << "<img>";
        // A style that holds an address is dropped; a style without one is kept.
        QTest::newRow("style with address") << "<p style=\"background:url(http://x)\">x</p>" << "<p>x</p>";
        QTest::newRow("plain style") << "<p style=\"color:red\">x</p>" << "<p style=\"color:red\">x</p>";
        QTest::newRow("form") << "<form action=\"http://x\"><input name=p></form>x" << "x";
        QTest::newRow("comment") << "a<!-- hidden -->b" << "ab";
        // Tags outside the allowed set, and bare <, > and &, are escaped so they show as typed.
        QTest::newRow("unknown tag shown as typed") << "New \"rock\" & <sand>" << "New \"rock\" &amp; &lt;sand&gt;";
        QTest::newRow("less than") << "pH < 8 & KH > 7" << "pH &lt; 8 &amp; KH &gt; 7";
        QTest::newRow("non-Latin") << "Аквариум <b>水槽</b>" << "Аквариум <b>水槽</b>";
        QTest::newRow("unclosed") << "<b>bold" << "<b>bold</b>";
        // clang-format on
    }
    void publishable()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(JournalMarkup::publishable(text), html);
    }

    // A 5 MB paste, and nesting far deeper than any page: cleaned, not crashed.
    void publishableOfHugeTexts()
    {
        // 45 characters repeated 110,000 times make 4,950,000 characters.
        const QString paste = QString("<p>Reef <b>notes</b> <script>x()</script></p>").repeated(110000);
        const QString clean = JournalMarkup::publishable(paste);
        QCOMPARE(clean.count("<b>notes</b>"), 110000);
        QVERIFY(!clean.contains("script"));
        // Nested deeper than any page: shown as the text it is.
        const QString deep = QString("<div>").repeated(200000) + "deep";
        QCOMPARE(JournalMarkup::publishable(deep), deep.toHtmlEscaped());
        const QString shallow = QString("<div>").repeated(400) + "<b>x</b>" + QString("</div>").repeated(400);
        QCOMPARE(JournalMarkup::publishable(shallow), shallow);
        // Formatting left open is opened again in every later block: 400 of them over 100,000
        // blocks would make the page gigabytes long.
        QString reopened = "<div>";
        for (int i = 0; i < 400; ++i)
            reopened += QString("<b title=\"%1\">").arg(i);
        reopened += "</div>" + QString("<div>x</div>").repeated(100000);
        // This text also comes back fully escaped instead of being rebuilt.
        QCOMPARE(JournalMarkup::publishable(reopened), reopened.toHtmlEscaped());
    }

    void markupOfHugeTextsIsLinear()
    {
        // A megabyte of unclosed code tags, and one of open brackets: each converts unchanged.
        const QString codes = QString("[CODE]").repeated(170000);
        QCOMPARE(JournalMarkup::MarkupToHtml(codes), codes);
        const QString opens = QString("[x").repeated(500000);
        QCOMPARE(JournalMarkup::MarkupToHtml(opens), opens);
    }

    void missingDatabaseIsCreatedWithWelcome()
    {
        // The folder has no blog.db yet, so the first LoadList creates the database and its
        // welcome entry.
        Journal journal(blogDir());
        const auto rows = journal.LoadList();
        QVERIFY2(rows, qPrintable(journal.lastError()));
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->first().Title, Journal::welcomeTitle());
        QCOMPARE(rows->first().ADateName, "Jan 5, 2011");
        const QueryResult r = raw("SELECT * FROM TBlog");
        QCOMPARE(r.DeclaredTypes.at(r.column("notes")), "BLOB");
        // ADate is a REAL and is compared exactly; the fixed clock gives 40548.0.
        QCOMPARE(r.field(0, "ADate")->toDouble(), 40548.0);
        // Creating the database leaves no blog.db.new in the folder.
        QVERIFY(!QFile::exists(blogDir() + "blog.db.new"));
    }

    void titlesAndNotesKeptAsTyped_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("notes");
        QTest::newRow("plain") << "Notes"
                               << "water changed";
        // Quotes and SQL text in titles and notes must come back unchanged.
        QTest::newRow("quotes") << "x\", Notes=\""
                                << "say \"hi\"";
        QTest::newRow("sql") << "'); DROP TABLE TBlog; --"
                             << "1' OR '1'='1";
        QTest::newRow("brackets and html") << "[CODE] <i>"
                                           << "[url=x]never closed <table>";
        QTest::newRow("unicode") << "Ærø – 水槽"
                                 << "line one\nline two";
        // An eight-character piece, one quote each, repeated 131,072 times makes 1,048,576
        // characters.
        QTest::newRow("megabyte") << "big" << QString("abc\"def ").repeated(131072);
    }
    void titlesAndNotesKeptAsTyped()
    {
        QFETCH(QString, title);
        QFETCH(QString, notes);
        Journal journal(blogDir());
        const qint64 id = journal.InsertEntry(title, notes);
        QVERIFY2(id > 0, qPrintable(journal.lastError()));
        const auto entry = journal.ShowEntry(id);
        QVERIFY(entry);
        QCOMPARE(entry->Title, title);
        QCOMPARE(entry->Notes, notes);
        QCOMPARE(entry->ADateName, "Jan 5, 2011");
        // Stored as earlier versions stored it: double quotes as "%q", notes as bytes.
        const QueryResult r = raw(QString("SELECT Title, Notes, typeof(Notes) AS T FROM TBlog WHERE ID=%1").arg(id));
        // Each double quote is stored as the two characters %q. For example, say "hi" is kept as
        // say %qhi%q.
        QCOMPARE(r.text(0, "Title"), QString(title).replace("\"", "%q"));
        QCOMPARE(r.text(0, "Notes"), QString(notes).replace("\"", "%q"));
        // typeof reports blob, so notes go in as bytes.
        QCOMPARE(r.text(0, "T"), "blob");
        // Two rows: the welcome entry and this one.
        QCOMPARE(journal.LoadList()->size(), 2);
    }

    void updateChangesOnlyThatEntry()
    {
        Journal journal(blogDir());
        const qint64 a = journal.InsertEntry("first", "one");
        const qint64 b = journal.InsertEntry("second", "two");
        // New quoted and SQL-like text replaces only entry a; entry b keeps its notes.
        QCOMPARE(journal.UpdateEntry(a, "first \"again\"", "x', Notes='hacked"), a);
        QCOMPARE(journal.ShowEntry(a)->Title, "first \"again\"");
        QCOMPARE(journal.ShowEntry(a)->Notes, "x', Notes='hacked");
        QCOMPARE(journal.ShowEntry(b)->Notes, "two");
        // No entry shown: the update adds one.
        const qint64 c = journal.UpdateEntry(0, "third", "three");
        QVERIFY(c > b);
        // Four rows: the welcome entry, a, b and c.
        QCOMPARE(journal.LoadList()->size(), 4);
    }

    void blankTitlesRefused()
    {
        Journal journal(blogDir());
        // Whitespace-only titles count as blank. Insert and update both return 0, and each sets
        // its own wording of the message.
        QCOMPARE(journal.InsertEntry("  ", "x"), 0);
        QCOMPARE(journal.lastError(), "Error : Title is blank! ");
        QCOMPARE(journal.UpdateEntry(1, "\t", "x"), 0);
        QCOMPARE(journal.lastError(), "Error: The Title is blank!");
        // The welcome entry, ID 1 in a fresh database, keeps its text after the refused update.
        QCOMPARE(journal.ShowEntry(1)->Notes, Journal::welcomeText());
    }

    void missingEntryIsNotFound()
    {
        Journal journal(blogDir());
        QVERIFY(!journal.ShowEntry(999));
        QCOMPARE(journal.lastError(), "Not Found");
    }

    void deleteRefusesLastEntry()
    {
        Journal journal(blogDir());
        const qint64 welcome = journal.LoadList()->first().ID;
        // The only remaining entry is never deleted. Once another entry exists the welcome entry
        // can go, and the new entry, now the last one, then stays.
        QVERIFY(!journal.DeleteEntry(welcome));
        QCOMPARE(journal.LoadList()->size(), 1);
        const qint64 other = journal.InsertEntry("other", "");
        QVERIFY(journal.DeleteEntry(welcome));
        const auto rows = journal.LoadList();
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->first().ID, other);
        QVERIFY(!journal.DeleteEntry(other));
    }

    void listAndPageNewestFirst()
    {
        // intro.txt in the blog folder is converted from markup and placed in the page.
        QVERIFY(TextFile::write(blogDir() + "intro.txt", "Hello [url=http://intro]me[/url]"));
        Journal journal(blogDir());
        journal.InsertEntry("Alpha", "a");
        // Moving the clock gives Beta a later date, so newest-first order puts it before Alpha.
        Clock::setNow([] { return QDateTime(QDate(2011, 2, 1), QTime(8, 0)); });
        journal.InsertEntry("Beta \"b\"", "[b]old <i>x</i>");
        const auto rows = journal.LoadList();
        QCOMPARE(rows->size(), 3);
        QCOMPARE(rows->at(0).Title, "Beta \"b\"");
        QCOMPARE(rows->at(1).Title, "Alpha");
        QCOMPARE(rows->at(2).Title, Journal::welcomeTitle());

        QVERIFY(journal.WriteJournalPage());
        const QString page = TextFile::read(blogDir() + "blog.html").value();
        const QStringList lines = TextFile::splitLines(page);
        QCOMPARE(lines.first(), "<html>");
        QVERIFY(lines.contains("<img src=user.jpg >"));
        QVERIFY(lines.contains("Hello <a target=\"_blank\" href=\"http://intro\">me</a>"));
        // Each entry is a bold line of date and title, with its notes on the next line in a
        // paragraph after a non-breaking space. Titles are not escaped, and on this first page [b]
        // and <i> pass through.
        const qsizetype beta = lines.indexOf("<b>Feb 1, 2011 - Beta \"b\"</b>");
        const qsizetype alpha = lines.indexOf("<b>Jan 5, 2011 - Alpha</b>");
        const qsizetype welcome = lines.indexOf("<b>Jan 5, 2011 - " + Journal::welcomeTitle() + "</b>");
        QVERIFY(beta > 0 && beta < alpha && alpha < welcome);
        QCOMPARE(lines.at(beta + 1), "<p>&nbsp;[b]old <i>x</i></p>");
        // What a note holds is cleaned before the page is written.
        journal.InsertEntry("<script>alert(1)</script>Gamma", "<img src=x onerror=alert(1)>[url=javascript:x]y[/url]");
        QVERIFY(journal.WriteJournalPage());
        const QString cleaned = TextFile::read(blogDir() + "blog.html").value();
        QVERIFY(cleaned.contains(" - Gamma</b>"));
        QVERIFY(cleaned.contains("<p>&nbsp;<img src=\"x\"><a target=\"_blank\">y</a></p>"));
        QVERIFY(!cleaned.contains("alert") && !cleaned.contains("javascript"));
        // Checks the first page again: it ends with an empty line and the closing tags, and its
        // lines end in CRLF.
        QCOMPARE(lines.mid(lines.size() - 3), QStringList({"", "</body>", "</html>"}));
        QVERIFY(page.contains("\r\n"));
    }

    void damagedDatabaseIsNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("junk") << QByteArray("this is not a database at all").repeated(100);
        QTest::newRow("empty file") << QByteArray();
        // The length 19 is given so that the embedded zero bytes are kept.
        QTest::newRow("truncated header") << QByteArray("SQLite format 3\0\x10\0", 19);
    }
    void damagedDatabaseIsNeverOverwritten()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(TextFile::writeBytes(blogDir() + "blog.db", bytes));
        Journal journal(blogDir());
        // Listing and inserting both refuse, and the message names blog.db.
        QVERIFY(!journal.LoadList());
        QVERIFY2(journal.lastError().contains("blog.db"), qPrintable(journal.lastError()));
        QCOMPARE(journal.InsertEntry("t", "n"), 0);
        // WriteJournalPage still reports the path of the page it would have written, together with
        // the error, and writes no page.
        const foundation::SaveResult page = journal.WriteJournalPage();
        QCOMPARE(page.Path, blogDir() + "blog.html");
        QVERIFY2(page.message().contains("blog.db"), qPrintable(page.message()));
        QVERIFY(!QFile::exists(blogDir() + "blog.html"));
        QFile file(blogDir() + "blog.db");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The damaged file's bytes are left exactly as they were.
        QCOMPARE(file.readAll(), bytes);
    }

    // Someone else's database is read only when TBlog is the plain table this program makes:
    // a view or trigger could run without end, a virtual table could reach anywhere.
    void foreignSchemaIsLeftAlone_data()
    {
        QTest::addColumn<QStringList>("statements");
        const QString table = "CREATE TABLE TBlog (ID INTEGER PRIMARY KEY AUTOINCREMENT, Title TEXT, OtherID INTEGER, "
                              "ADate REAL, ADateName TEXT, Notes BLOB)";
        // A recursive view with no end condition yields rows without end.
        QTest::newRow("recursive view") << QStringList{
            "CREATE VIEW TBlog AS WITH RECURSIVE r(ID, Title, OtherID, ADate, ADateName, Notes) AS "
            "(SELECT 1, 'x', 0, 0.0, 'Jan 1, 2000', zeroblob(1000) UNION ALL "
            "SELECT ID + 1, Title, OtherID, ADate, ADateName, Notes FROM r) SELECT * FROM r"};
        // Each insert copies every row back in, doubling the table.
        QTest::newRow("trigger") << QStringList{
            table, "INSERT INTO TBlog (Title, Notes) VALUES ('a', 'b')",
            "CREATE TRIGGER grow AFTER INSERT ON TBlog BEGIN INSERT INTO TBlog (Title) SELECT Title FROM TBlog; END"};
        // Even a plain extra view beside a correct table makes the database refused.
        QTest::newRow("view beside the table") << QStringList{table, "CREATE VIEW V AS SELECT * FROM TBlog"};
        QTest::newRow("virtual table") << QStringList{
            "CREATE VIRTUAL TABLE TBlog USING fts5(ID, Title, OtherID, ADate, ADateName, Notes)"};
        // Too few columns, or no TBlog at all in the next row, is refused as well.
        QTest::newRow("columns missing") << QStringList{"CREATE TABLE TBlog (ID INTEGER PRIMARY KEY, Title TEXT)"};
        QTest::newRow("no journal table") << QStringList{"CREATE TABLE Other (x)"};
    }
    void foreignSchemaIsLeftAlone()
    {
        QFETCH(QStringList, statements);
        writeForeignDatabase(statements);
        QByteArray before;
        {
            QFile file(blogDir() + "blog.db");
            QVERIFY(file.open(QIODevice::ReadOnly));
            before = file.readAll();
        }
        Journal journal(blogDir());
        // Reading, the page, inserting and deleting all refuse. The message says the database was
        // not made by this program and gives its path.
        QVERIFY(!journal.LoadList());
        QVERIFY2(journal.lastError().contains("was not made by this program"), qPrintable(journal.lastError()));
        QVERIFY(journal.lastError().contains(journal.databasePath()));
        QVERIFY(!journal.journalPage());
        QCOMPARE(journal.InsertEntry("t", "n"), 0);
        QVERIFY(!journal.DeleteEntry(1));
        QFile file(blogDir() + "blog.db");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // A value bigger than any note is refused rather than read into memory.
    void hugeValueIsRefused()
    {
        // Builds a row whose Notes is one byte over SqliteDb::MaxValueBytes. zeroblob creates it
        // without a large statement.
        writeForeignDatabase({"CREATE TABLE TBlog (ID INTEGER PRIMARY KEY AUTOINCREMENT, Title TEXT, "
                              "OtherID INTEGER, ADate REAL, ADateName TEXT, Notes BLOB)",
                              QString("INSERT INTO TBlog (Title, ADateName, Notes) VALUES ('t', 'd', zeroblob(%1))")
                                  .arg(SqliteDb::MaxValueBytes + 1)});
        Journal journal(blogDir());
        // The list, the page and the single entry all refuse the row, with "too big" in the
        // message.
        QVERIFY(!journal.LoadList());
        QVERIFY2(journal.lastError().contains("too big"), qPrintable(journal.lastError()));
        QVERIFY(!journal.journalPage());
        QVERIFY(!journal.ShowEntry(1));
    }

    // A statement that would never end is stopped, with a message that says so.
    void runawayStatementIsStopped()
    {
        SqliteDb db;
        // other.db does not exist yet, so it is opened in a mode that creates it.
        QVERIFY(db.open(blogDir() + "other.db", SqliteDb::Mode::ReadWriteCreate));
        // ORDER BY DESC LIMIT 1 must read the whole endless sequence before it can return a row,
        // so the statement never ends by itself. The query returns no result, and the message says
        // it was stopped.
        QVERIFY(!db.query("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) "
                          "SELECT x FROM r ORDER BY x DESC LIMIT 1"));
        QVERIFY2(db.lastError().startsWith("Stopped a statement"), qPrintable(db.lastError()));
        // The next statement has its own allowance.
        QCOMPARE(db.query("SELECT 1 AS one")->Rows.value(0).value(0).toInt(), 1);
    }

    void lockedDatabaseSaysSo()
    {
        Journal journal(blogDir());
        // LoadList creates blog.db first, so the holder below opens an existing file.
        QVERIFY(journal.LoadList());
        SqliteDb holder;
        QVERIFY(holder.open(journal.databasePath()));
        // The exclusive transaction on another connection blocks the journal's write: the insert
        // returns 0 and reports the lock. After the rollback the same insert succeeds.
        QVERIFY(holder.exec("BEGIN EXCLUSIVE"));
        QCOMPARE(journal.InsertEntry("t", "n"), 0);
        QVERIFY2(journal.lastError().contains("locked"), qPrintable(journal.lastError()));
        QVERIFY(holder.exec("ROLLBACK"));
        QVERIFY(journal.InsertEntry("t", "n") > 0);
    }

    void resultReaderFollowsDeclaredTypes()
    {
        SqliteDb db;
        QVERIFY(db.open(blogDir() + "types.db", SqliteDb::Mode::ReadWriteCreate));
        // Declared types decide the Qt type of each value. INTEGER and BOOLEAN read as LongLong
        // even when given the text '7', DOUBLE and NUMERIC read as doubles, and BLOB as bytes.
        // VARCHAR(9) gives 12 back as the text "12".
        QVERIFY(db.exec("CREATE TABLE T (a INTEGER, b BOOLEAN, c DOUBLE, d NUMERIC, e BLOB, f VARCHAR(9))"));
        QVERIFY(db.exec("INSERT INTO T VALUES ('7', 1, '2.5', 3, 'bytes', 12)"));
        const QueryResult r = db.query("SELECT * FROM T").value();
        // Field names match regardless of case: "A" finds column a.
        QCOMPARE(r.field(0, "A")->typeId(), QMetaType::LongLong);
        QCOMPARE(r.field(0, "b")->typeId(), QMetaType::LongLong);
        QCOMPARE(r.field(0, "c")->toDouble(), 2.5);
        QCOMPARE(r.field(0, "d")->typeId(), QMetaType::Double);
        QCOMPARE(r.field(0, "e")->typeId(), QMetaType::QByteArray);
        QCOMPARE(r.field(0, "f")->toString(), "12");
        QString error;
        // Failed lookups return an empty value and set the error through the optional pointer. An
        // unknown name, a row past the last one and any row of an empty result each have their own
        // message.
        QVERIFY(!r.field(0, "zz", &error));
        QCOMPARE(error, "Field not found in dataset: zz");
        QVERIFY(!r.field(1, "a", &error));
        QCOMPARE(error, "Table is at End of File");
        const QueryResult empty = db.query("SELECT * FROM T WHERE 0").value();
        QVERIFY(!empty.field(0, "a", &error));
        QCOMPARE(error, "Field a Not found. Empty dataset");
        QVERIFY(db.beginTransaction());
        // A second begin while a transaction is open is refused.
        QVERIFY(!db.beginTransaction());
        QCOMPARE(db.lastError(), "Transaction already open");
    }
};

// A QCoreApplication is enough, because these tests use no windows.
QTEST_GUILESS_MAIN(TestJournal)

#include "tst_journal.moc"
