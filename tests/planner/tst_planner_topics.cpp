/*
 * Checks how a TopicBook names, saves, lists and removes topics. Each test builds fresh books over
 * its own temporary config and folder paths. A topic's name becomes a sanitised file stem for
 * every one of its lists. Its topic list starts from built-in presets until a list file in the
 * config folder replaces them. Adding, deleting and moving report an index, and any write that
 * fails reports the path it could not write.
 */
#include "foundation/SafeName.h"
#include "planner/core/TopicBook.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace dayloom;
using namespace foundation;
using namespace platform;

// The plans and decisions books: topic names, their files and the topic list.
class TestPlannerTopics : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Both paths end in "/", so a list path is this folder with the file name appended, as
    // fileNames compares.
    QString m_config;
    QString m_folder;

    // Returns a new book on each call, so a test's books share only what they write to disk.
    TopicBook book(const TopicBook::Kind& kind) const { return TopicBook(kind, m_config, m_folder); }

private slots:
    // Runs before every test; replacing the pointer drops the previous QTemporaryDir, which
    // removes its folder, so no topic or list file survives into the next test.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_config = m_dir->path() + QStringLiteral("/config/");
        m_folder = m_dir->path() + QStringLiteral("/Journal/");
        QDir().mkpath(m_config);
        QDir().mkpath(m_folder);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("file");
        // clang-format off
        QTest::newRow("plain")          << "Books I Want To Read"   << "Books I Want To Read_todo.txt";
        // '?' and '/' vanish but the space stays, giving "What MeYou".
        QTest::newRow("question slash") << "What? Me/You"           << "What MeYou_todo.txt";
        QTest::newRow("climb out")      << "../../etc/passwd"       << "etcpasswd_todo.txt";
        // With nothing left of the name, the stem is empty and the file is just the suffix.
        QTest::newRow("dots only")      << ".."                     << "_todo.txt";
        QTest::newRow("absolute")       << "/tmp/x"                 << "tmpx_todo.txt";
        QTest::newRow("backslashes")    << "C:\\Windows\\win.ini"   << "CWindowswinini_todo.txt";
        QTest::newRow("every removed")  << "a\"*./:<>?[]\\|b"        << "ab_todo.txt";
        // NUL and tab are removed like the printable forbidden characters.
        QTest::newRow("nul and tab")    << QString("a") + QChar(0) + "b\tc" << "abc_todo.txt";
        // The stem is cut to 80 characters, so 300 'w's keep 80 before the suffix.
        QTest::newRow("long")           << QString(300, u'w')       << QString(80, u'w') + "_todo.txt";
        QTest::newRow("unicode")        << "Reise nach Köln"        << "Reise nach Köln_todo.txt";
        // clang-format on
    }
    // For each topic, fileName must also pass SafeName, fit the common 255-byte limit once
    // encoded, and land directly in the book's folder when a list is saved.
    void fileNames()
    {
        QFETCH(QString, topic);
        QFETCH(QString, file);
        QCOMPARE(TopicBook::fileName(topic, QStringLiteral("todo")), file);
        // Whatever the topic, its file is a plain name inside the book's folder, and writable.
        QVERIFY(SafeName::isSafe(file));
        // The limit is in bytes after local encoding, which matters for the unicode row, where 'ö'
        // takes more than one byte.
        QVERIFY(QFile::encodeName(file).size() <= 255);
        TopicBook plans = book(TopicBook::plans());
        QCOMPARE(plans.listPath(topic, QStringLiteral("todo")), m_folder + file);
        plans.open(topic);
        QVERIFY(plans.saveCurrent({{QStringLiteral("todo"), QStringLiteral("one")}}).ok());
        // Exactly one file appears in the folder, so no sub-folder was created.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{file});
        // Only the two prepared folders sit at the temporary root, so a climbing or absolute topic
        // wrote nothing beside them.
        QStringList top = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        top.sort();
        QCOMPARE(top, (QStringList{"Journal", "config"}));
    }

    // Without a list file each kind shows its presets: 16 for plans. Once the plans list file
    // exists it replaces them, and its blank lines are skipped.
    void presetsAndListFile()
    {
        TopicBook plans = book(TopicBook::plans());
        plans.loadTopics();
        QCOMPARE(plans.topics().size(), 16);
        QCOMPARE(plans.topics().first(), QStringLiteral("I Want To Accomplish This Year"));
        TopicBook decisions(TopicBook::decisions(), m_config, m_folder);
        decisions.loadTopics();
        QCOMPARE(decisions.topics().last(), QStringLiteral("Home School kids"));

        QVERIFY(TextFile::writeLines(m_config + QStringLiteral("Journal_Topics.txt"), {"Garden", "", "Travel"}));
        plans.loadTopics();
        QCOMPARE(plans.topics(), (QStringList{"Garden", "Travel"}));
    }

    void addIgnoresCase()
    {
        TopicBook plans = book(TopicBook::plans());
        plans.loadTopics();
        // A topic already present is refused even when its case differs, and so is one made only
        // of spaces; both report index -1.
        QCOMPARE(plans.addTopic(QStringLiteral("books i want to read")).index, -1);
        QCOMPARE(plans.addTopic(QStringLiteral("   ")).index, -1);
        const TopicBook::Change added = plans.addTopic(QStringLiteral("Learn to sail"));
        // The 16 presets fill indexes 0 to 15, so the new topic is appended at 16.
        QCOMPARE(added.index, 16);
        QVERIFY(added.saved.ok());
        // The list file is written at once.
        QCOMPARE(TextFile::readLines(plans.topicsPath()).value().last(), QStringLiteral("Learn to sail"));
    }

    // Saving a text for every list of a decisions topic gives one file per list, seven here.
    // Deleting the topic removes them all, clears the open lists and rewrites the topic list.
    void deleteRemovesEveryFile()
    {
        TopicBook decisions(TopicBook::decisions(), m_config, m_folder);
        decisions.loadTopics();
        decisions.open(QStringLiteral("Buy a New car"));
        QMap<QString, QString> texts;
        for (const QString& list : TopicBook::decisions().lists)
            texts.insert(list, list + QStringLiteral(" text"));
        QVERIFY(decisions.saveCurrent(texts).ok());
        QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 7);
        QCOMPARE(decisions.open(QStringLiteral("Buy a New car")).value(QStringLiteral("NextStep")),
                 QStringLiteral("NextStep text"));
        // The returned index is the topic shown next: the one that moved up into the deleted slot
        // keeps index 1.
        QCOMPARE(decisions.deleteTopic(1).index, 1);
        QVERIFY(QDir(m_folder).entryList(QDir::Files).isEmpty());
        QVERIFY(decisions.current().isEmpty());
        QVERIFY(!decisions.topics().contains(QStringLiteral("Buy a New car")));
        QCOMPARE(TextFile::readLines(decisions.topicsPath()).value(), decisions.topics());
        // Deleting the last topic shows the one above it.
        const int last = int(decisions.topics().size()) - 1;
        QCOMPARE(decisions.deleteTopic(last).index, last - 1);
    }

    void move()
    {
        TopicBook plans = book(TopicBook::plans());
        plans.loadTopics();
        const QStringList before = plans.topics();
        // Moving the last of 16 topics down, or the first up, is refused and returns the unchanged
        // index; a valid move returns the new index and swaps the two topics.
        QCOMPARE(plans.moveTopic(15, 1), 15);
        QCOMPARE(plans.moveTopic(0, -1), 0);
        QCOMPARE(plans.topics(), before);
        QCOMPARE(plans.moveTopic(0, 1), 1);
        QCOMPARE(plans.topics().at(1), before.at(0));
        QCOMPARE(plans.topics().at(0), before.at(1));
    }

    // A list that cannot be written names its file; nothing else is lost.
    void failedSave()
    {
        // The folder path names a regular file, written on the next line, so no list file can be
        // created under it.
        TopicBook plans(TopicBook::plans(), m_config, m_dir->path() + QStringLiteral("/file-not-folder/"));
        QVERIFY(TextFile::writeLines(m_dir->path() + QStringLiteral("/file-not-folder"), {"x"}));
        plans.open(QStringLiteral("Garden"));
        const auto result = plans.saveCurrent({{QStringLiteral("todo"), QStringLiteral("dig")}});
        QVERIFY(!result.ok());
        // The failed result's Path names the list file that was not written.
        QVERIFY(result.Path.endsWith(QStringLiteral("Garden_todo.txt")));

        // The topic list that cannot be written names its file too; the topic is shown all the same.
        TopicBook blocked(TopicBook::plans(), m_dir->path() + QStringLiteral("/file-not-folder/"), m_folder);
        // Here the config path is the file, so the topic list cannot be written. The added topic
        // still gets an index, and both add and delete report the topic list's path.
        blocked.loadTopics();
        const TopicBook::Change added = blocked.addTopic(QStringLiteral("Learn to sail"));
        QVERIFY(added.index >= 0);
        QCOMPARE(added.saved.Path, blocked.topicsPath());
        QCOMPARE(blocked.deleteTopic(added.index).saved.Path, blocked.topicsPath());
    }
};

// A guiless main creates a core application only; no widgets are needed for these tests.
QTEST_GUILESS_MAIN(TestPlannerTopics)

#include "tst_planner_topics.moc"
