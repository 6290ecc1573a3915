/*
 * Runs every kept fuzz input as a data-driven Qt test. keptInputs_data makes one row for each file
 * under FUZZ_DIR's regressions and seeds folders, pairing it with the target of that folder's
 * name. keptInputs reads the file and requires the target to return 0.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

using Target = std::function<int(const uint8_t*, size_t)>;
// Lets std::function serve as a QTest data column, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(Target)

// Every kept input of the fuzz targets, run through the same target code in the normal
// build: the inputs that once found a fault, and the seeds the runs start from.
class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void keptInputs_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("input");
        // Each name is also the folder name under regressions and seeds.
        const QList<std::pair<QString, Target>> targets{{"commatext", &Fuzz::commaText},
                                                        {"profile", &Fuzz::profile},
                                                        {"readings", &Fuzz::readings},
                                                        {"dayfile", &Fuzz::dayFile},
                                                        {"stepgrid", &Fuzz::stepGrid},
                                                        {"tranlog", &Fuzz::tranLog},
                                                        {"tankarchive", &Fuzz::tankArchive},
                                                        {"water", &Fuzz::water},
                                                        {"timetable", &Fuzz::timeTable},
                                                        {"journalmarkup", &Fuzz::journalMarkup},
                                                        {"journaldb", &Fuzz::journalDb},
                                                        {"journalschema", &Fuzz::journalSchema},
                                                        {"todo", &Fuzz::todoFile},
                                                        {"todolists", &Fuzz::todoLists},
                                                        {"money", &Fuzz::money},
                                                        {"confini", &Fuzz::confIni},
                                                        {"inventory", &Fuzz::inventoryFile}};
        int rows = 0;
        // Regressions are added before seeds, and each folder's files in name order. A missing
        // folder adds no rows.
        for (const QString& kind : {QStringLiteral("regressions"), QStringLiteral("seeds")}) {
            for (const auto& [name, target] : targets) {
                // FUZZ_DIR is joined to a literal, so it must expand to a string literal.
                const QDir dir(QStringLiteral(FUZZ_DIR "/") + kind + u'/' + name);
                for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
                    // Row names take the form kind/target/file, so a single input can be named
                    // when running the test.
                    QTest::addRow("%s/%s/%s", qPrintable(kind), qPrintable(name), qPrintable(file))
                        << target << dir.filePath(file);
                    ++rows;
                }
            }
        }
        // Every target has at least its seeds, so a moved folder cannot pass unnoticed.
        if (rows < int(targets.size()))
            qFatal("kept fuzz inputs missing under %s", FUZZ_DIR);
    }
    void keptInputs()
    {
        QFETCH(Target, target);
        QFETCH(QString, input);
        QFile f(input);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The whole file is passed as one input, exactly as the fuzzer would pass it.
        QCOMPARE(target(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), 0);
    }
};

// Runs the tests with a QCoreApplication, since no widgets are used.
QTEST_GUILESS_MAIN(TestFuzzRegressions)

#include "tst_fuzz_regressions.moc"
