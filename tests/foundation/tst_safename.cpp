/*
 * Tests SafeName against names that could leave their folder or name something other than a plain
 * entry. For each row, isSafe must give the expected answer and childPath must agree with it. An
 * unsafe name gives an empty path. A safe name gives a path whose parent is the folder, proven by
 * making it and finding it as the folder's only entry.
 */
#include "foundation/SafeName.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

// Every name a user types that becomes a file or folder name (tanks, log books, projects,
// remote folders) goes through SafeName; a name that gets through must stay one segment
// inside its folder.
class TestSafeName : public QObject
{
    Q_OBJECT

private slots:
    void hostileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("parent then name") << "../x" << false;
        QTest::newRow("climbing path") << "a/../.." << false;
        QTest::newRow("slash inside") << "a/b" << false;
        QTest::newRow("absolute") << "/etc" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("windows parent") << "..\\x" << false;
        // The explicit length of 5 keeps the embedded NUL, and the f after it, in the string.
        QTest::newRow("NUL inside") << QString::fromUtf16(u"ree\u0000f", 5) << false;
        QTest::newRow("drive letter") << "C:" << false;
        // A letter and a colon at the start are refused, while a colon further in, as in the colon
        // later row, is accepted.
        QTest::newRow("drive relative") << "c:evil" << false;
        QTest::newRow("plain") << "Main Reef" << true;
        QTest::newRow("three dots") << "..." << true;
        QTest::newRow("dots inside") << "a..b" << true;
        QTest::newRow("hidden file") << ".reef" << true;
        QTest::newRow("html and quotes") << "<b>\"Reef\" & co" << true;
        QTest::newRow("accents and script") << "Récif 珊瑚" << true;
        QTest::newRow("colon later") << "Tank 2: nano" << true;
    }

    void hostileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(SafeName::isSafe(name), safe);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(folder));
        const QString path = SafeName::childPath(folder, name);
        if (!safe) {
            QVERIFY(path.isEmpty());
            return;
        }
        // A safe name makes exactly one new entry directly inside the folder.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY(QDir().mkdir(path));
        // QDir::Hidden is needed so that the entry from the .reef row is listed too.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{name});
    }

    void childPathJoinsWithOneSlash_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("without slash") << "/data"
                                       << "/data/Reef";
        // A trailing slash on the folder is not doubled in the result.
        QTest::newRow("with slash") << "/data/"
                                    << "/data/Reef";
    }

    void childPathJoinsWithOneSlash()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(SafeName::childPath(folder, QStringLiteral("Reef")), expected);
    }
};

QTEST_GUILESS_MAIN(TestSafeName)
#include "tst_safename.moc"
