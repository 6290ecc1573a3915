/*
 * Tests the costs ledger held in CostsGrid: the balance caption worked out from money strings,
 * inserting and deleting rows, cutting long text for display, and writing and reading cells as
 * comma-separated lines in money.txt, including broken, very wide, very long and missing files and
 * a failed save. init replaces m_dir before each test, which deletes the previous temporary
 * folder, so every test reads and writes a money.txt of its own. withEntries fills a grid from row
 * 1 down, since row 0 holds the headings.
 */
#include "planner/core/CostsGrid.h"
#include "planner/core/GridText.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dayloom;
using namespace platform;

// The costs ledger: its balance, its rows and its file.
class TestPlannerCosts : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path() const { return m_dir->path() + QStringLiteral("/money.txt"); }

    // Entry i goes to row i + 1 and each of its strings to the column of the same index, so a list
    // of four gives name, date, debit and credit.
    static CostsGrid withEntries(const QList<QStringList>& entries)
    {
        CostsGrid grid;
        for (qsizetype i = 0; i < entries.size(); ++i)
            for (qsizetype c = 0; c < entries.at(i).size(); ++c)
                grid.setCell(int(i) + 1, int(c), entries.at(i).at(c));
        return grid;
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void balance_data()
    {
        QTest::addColumn<QList<QStringList>>("entries"); // name, date, debit, credit
        QTest::addColumn<QString>("caption");
        // clang-format off
        QTest::newRow("dollars and cents") << QList<QStringList>{{"Paint", "", "$10.50", ""}, {"Tape", "", "$0.75", ""}, {"Refund", "", "", "20"}}
                                           << "Credits: $20.00 Debits: $11.25 Balance: $8.75";
        // The "-5" debit is not counted, so debits are 2.00 and the balance 0 − 2 = −2, shown as
        // "-$2.00".
        QTest::newRow("negative ignored")  << QList<QStringList>{{"a", "", "-5", ""}, {"b", "", "$2", ""}}
                                           << "Credits: $0.00 Debits: $2.00 Balance: -$2.00";
        // Text with no number counts as 0, while "$ 3.10 " with blanks around the amount still
        // reads as 3.10.
        QTest::newRow("text counts 0")     << QList<QStringList>{{"a", "", "lots", "$ 3.10 "}, {"b", "", "$", "abc"}}
                                           << "Credits: $3.10 Debits: $0.00 Balance: $3.10";
        QTest::newRow("empty")             << QList<QStringList>{}
                                           << "Credits: $0.00 Debits: $0.00 Balance: $0.00";
        // The thousands comma is accepted on input, and the caption shows the amount without it.
        QTest::newRow("thousands")         << QList<QStringList>{{"car", "", "$1,250.00", ""}}
                                           << "Credits: $0.00 Debits: $1250.00 Balance: -$1250.00";
        // clang-format on
    }
    void balance()
    {
        QFETCH(QList<QStringList>, entries);
        QFETCH(QString, caption);
        QCOMPARE(withEntries(entries).balance().caption, caption);
    }

    void rows()
    {
        CostsGrid grid;
        // A new grid holds the heading row plus FreshRows empty rows.
        QCOMPARE(grid.rowCount(), CostsGrid::FreshRows + 1);
        QCOMPARE(grid.rows().first(), CostsGrid::headings());
        // Row 0 is never deleted; deleting selects the row above, at least row 1.
        QCOMPARE(grid.deleteRow(0), -1);
        grid.insertRecord(1, QDate(2011, 9, 13));
        // An inserted record gets "..." as its name, the date in "Sep 13, 2011" form and a debit
        // of "$0.00".
        QCOMPARE(grid.rows().at(1), (QStringList{"...", "Sep 13, 2011", "$0.00", ""}));
        grid.setCell(3, 0, QStringLiteral("third"));
        // Deleting row 4 returns 3, the row above, and leaves row 3's text where it was.
        QCOMPARE(grid.deleteRow(4), 3);
        QCOMPARE(grid.cell(3, 0), QStringLiteral("third"));
        // Deleting row 1 still returns 1, as the selection never goes up to the heading row.
        QCOMPARE(grid.deleteRow(1), 1);

        // The only entry deleted leaves the heading row.
        QVERIFY(TextFile::writeLines(path(), {"Item name,Date,Debit,Credit", "only,,$1,"}));
        // Loading replaces what the grid held, so it now has the heading and one entry.
        QVERIFY(grid.load(path()).ok);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.deleteRow(1), 1);
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.deleteRow(1), -1);
    }

    void shownText()
    {
        const QString forty(40, u'x');
        // 40 characters are shown as the first 37 plus "...", which is 40 again; 37 characters are
        // shown as they are.
        QCOMPARE(CostsGrid::shownText(forty), QString(37, u'x') + QStringLiteral("..."));
        QCOMPARE(CostsGrid::shownText(QString(37, u'y')), QString(37, u'y'));
    }

    // Cells come back from "money.txt" exactly as they went in.
    void quotingRoundTrip_data()
    {
        QTest::addColumn<QString>("cell");
        // clang-format off
        QTest::newRow("plain")          << "Paint";
        QTest::newRow("comma")          << "Brushes, two";
        QTest::newRow("quotes")         << "Say \"hi\"";
        QTest::newRow("only quotes")    << "\"\"";
        QTest::newRow("blanks around")  << "  padded  ";
        QTest::newRow("tab")            << "a\tb";
        QTest::newRow("dollar date")    << "Sep 13, 2011";
        QTest::newRow("unicode")        << "Café – 5 €";
        QTest::newRow("quote comma")    << "\",\"";
        QTest::newRow("single quote")   << "\"";
        // clang-format on
    }
    void quotingRoundTrip()
    {
        QFETCH(QString, cell);
        CostsGrid grid;
        // The same text goes into a name, a credit and a date cell on another row, so it is
        // written in several columns.
        grid.setCell(1, CostsGrid::Name, cell);
        grid.setCell(1, CostsGrid::Credit, cell);
        grid.setCell(2, CostsGrid::Date, cell);
        QVERIFY(grid.save(path()).ok());
        CostsGrid read;
        QVERIFY(read.load(path()).ok);
        // All rows are compared, not only the changed cells, so fresh rows must also read back as
        // they were.
        QCOMPARE(read.rows(), grid.rows());
        QCOMPARE(read.cell(1, CostsGrid::Name), cell);
    }

    // Broken quoting still gives rows: an unterminated quote takes the rest of its line only.
    void brokenQuoting()
    {
        // The lines are the heading, an unterminated quote, a normal row, quotes within a field,
        // and 300 commas, which make 301 cells.
        QVERIFY(TextFile::writeLines(path(), {"Item name,Date,Debit,Credit", "\"unterminated,$5,", "next,,$1,$2",
                                              "a\"b\"c,,\"\"\"", QString(300, u',')}));
        CostsGrid grid;
        const CostsGrid::Loaded loaded = grid.load(path());
        QVERIFY(loaded.ok);
        QCOMPARE(grid.rowCount(), 5);
        // The unterminated quote takes the rest of its line, commas included, into one cell, so
        // the "$5" on that line is never a debit.
        QCOMPARE(grid.cell(1, 0), QStringLiteral("unterminated,$5,"));
        QCOMPARE(grid.rows().at(2).mid(0, 4), (QStringList{"next", "", "$1", "$2"}));
        QCOMPARE(grid.columnCount(), CostsGrid::MaxColumns);
        QVERIFY(loaded.problem.contains(QStringLiteral("cut to 64 cells")));
        // Only the "next" row holds amounts: credit 2, debit 1, balance 2 − 1 = 1.
        QCOMPARE(grid.balance().caption, QStringLiteral("Credits: $2.00 Debits: $1.00 Balance: $1.00"));
    }

    void tenThousandRows()
    {
        QStringList lines{"\"Item name\",Date,Debit,Credit"};
        for (int i = 1; i <= 10000; ++i)
            lines.append(QStringLiteral("\"item %1\",\"Sep 13, 2011\",$1.25,").arg(i));
        QVERIFY(TextFile::writeLines(path(), lines));
        CostsGrid grid;
        QVERIFY(grid.load(path()).problem.isEmpty());
        QCOMPARE(grid.rowCount(), 10001);
        QCOMPARE(grid.cell(10000, 0), QStringLiteral("item 10000"));
        // 10,000 debits of $1.25 make $12,500.00.
        QCOMPARE(grid.balance().caption, QStringLiteral("Credits: $0.00 Debits: $12500.00 Balance: -$12500.00"));
        QVERIFY(grid.save(path()).ok());
        QCOMPARE(TextFile::readLines(path()).value(), lines);
    }

    void missingFileGivesFreshGrid()
    {
        CostsGrid grid;
        // A cell left from before must go: loading a missing file succeeds and gives a fresh grid.
        grid.setCell(5, 0, QStringLiteral("left over"));
        QVERIFY(grid.load(path()).ok);
        QCOMPARE(grid.rowCount(), CostsGrid::FreshRows + 1);
        QCOMPARE(grid.cell(5, 0), QString());
    }

    // A grid that cannot be written says where, and keeps what it holds.
    void failedSave()
    {
        CostsGrid grid;
        grid.setCell(1, 0, QStringLiteral("kept"));
        // The missing folder is not created by save, so the write fails and no file appears.
        const QString nowhere = m_dir->path() + QStringLiteral("/missing/money.txt");
        const auto result = grid.save(nowhere);
        QVERIFY(!result.ok());
        QCOMPARE(result.Path, nowhere);
        QCOMPARE(grid.cell(1, 0), QStringLiteral("kept"));
        QVERIFY(!QFile::exists(nowhere));
    }

    // The time tracker's table and the ledger write rows the same way.
    void sharedRowLines()
    {
        // Cells with a blank, a comma or a quote are quoted, inner quotes are doubled, and empty
        // cells are written with nothing between the commas.
        QCOMPARE(GridText::rowLine({"a b", "", "c,d", "e\"f", ""}), QStringLiteral("\"a b\",,\"c,d\",\"e\"\"f\","));
        const GridText::Rows rows = GridText::readRows({QStringLiteral("\uFEFFa,b"), "c"}, 10, 10);
        // The leading byte order mark is dropped from the first cell, and the one-cell line is
        // padded to the width of the widest row.
        QCOMPARE(rows.rows, (QList<QStringList>{{"a", "b"}, {"c", ""}}));
    }
};

QTEST_GUILESS_MAIN(TestPlannerCosts)

#include "tst_planner_costs.moc"
