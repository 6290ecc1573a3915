/*
 * Checks how a tank's readings are kept on disk and read back, through ReadingsStore,
 * ReadingsTable, ReadingValue, LogBook, LogBooks, Units and ChartData. Each test builds its own
 * CoreFixture, whose temporary folders and book files keep the tests apart. A test writes a table,
 * note or dose, then checks the bytes, file names and values that come back. Data-driven tests
 * pair a slot ending in _data, which adds rows, with the slot of the same name, which fetches
 * them; QtTest runs that slot once per row. Damaged, NUL-filled and single-byte-named files show
 * that loading keeps what it can parse.
 */
#include "tests/conditions_core/CoreFixture.h"

#include "conditions/core/ChartData.h"
#include "conditions/core/LogBook.h"
#include "conditions/core/LogBooks.h"
#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/core/Units.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <filesystem>

using namespace conditions;
using namespace foundation;
using namespace platform;

namespace {
// Reads a whole file as bytes. A file that cannot be opened gives an empty array, so a missing
// file and an empty one compare alike.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names in a folder as raw bytes, so names that are not UTF-8 show up too.
QList<QByteArray> rawNames(const QString& folder)
{
    QList<QByteArray> names;
    // std::filesystem is used instead of QDir so each name comes back as its stored bytes, not
    // decoded text. QFile::encodeName gives the folder in the local 8-bit form the filesystem
    // expects, and directory_iterator throws if the folder does not exist.
    for (const auto& e : std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString()))
        names.append(QByteArray::fromStdString(e.path().filename().native()));
    // Sorting makes the result independent of the order in which the directory yields its entries.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// QtTest runs each private slot as a test. A slot ending in _data only feeds rows to the slot of
// the same name without that ending.
class TestReadingsStore : public QObject
{
    Q_OBJECT

private slots:
    void yearFolderHasNoSeparator();
    void fileLayout();
    void unitFilesAfterSave_data();
    void unitFilesAfterSave();
    void windowsFilesLoad();
    void damagedFileLoadsWhatItCan();
    void nulBytesAreBlanks();
    void fourteenthLineIgnored();
    void acceptTypedCell_data();
    void acceptTypedCell();
    void notes();
    void doseRecord();
    void doseForMissingDayRefused();
    void doseRefusals_data();
    void doseRefusals();
    void oddDoseFile();
    void unitLists_data();
    void unitLists();
    void logBookNamesIgnoreCase();
    void logBookNotAnIni();
    void unsafeTankWritesNothing();
    void shippedLogBooks();
};

void TestReadingsStore::yearFolderHasNoSeparator()
{
    CoreFixture fx;
    fx.book(QStringLiteral("pH"));
    const ReadingsStore store(*fx.dir, QStringLiteral("Reef"));
    // The year folder is the tank name with the year added, directly under DataDir ("Reef" and
    // 2009 give "Reef2009/"). It sits beside the tank folder, not inside it.
    QCOMPARE(store.YearFolder(2009), fx.dir->DataDir + QStringLiteral("Reef2009/"));
    QCOMPARE(store.TankFolder(), fx.dir->DataDir + QStringLiteral("Reef/"));
    ReadingsTable t;
    t.setReading(1, 1, QStringLiteral("8.1"));
    QVERIFY(store.saveWithUnitFiles(t, QStringLiteral("pH"), 2009));
    QVERIFY(QFileInfo::exists(fx.dir->DataDir + QStringLiteral("Reef2009/pH-Daily.txt")));
    // The other layout, a "2009" folder inside "Reef/", must not be created.
    QVERIFY(!QFileInfo::exists(fx.dir->DataDir + QStringLiteral("Reef/2009")));
}

void TestReadingsStore::fileLayout()
{
    CoreFixture fx;
    ReadingsTable t;
    t.setReading(1, 1, QStringLiteral("7.9"));
    t.setReading(12, 31, QStringLiteral("8"));
    const QString file = fx.temp.filePath(QStringLiteral("x.txt"));
    QVERIFY(ReadingsStore::SaveTable(t, file));
    const QByteArray bytes = bytesOf(file);
    const QList<QByteArray> lines = bytes.split('\n');
    // Splitting on LF leaves a CR at the end of each piece and an empty 14th piece after the final
    // CR LF. The 13 lines are a "Date" header of day numbers plus one line per month.
    QCOMPARE(lines.size(), 14); // 13 lines, each ended by CR LF
    QVERIFY(lines.at(12).endsWith('\r'));
    // Every field is quoted, and the header's day numbers carry a leading space, " 31" as well as
    // " 1".
    QVERIFY(lines.at(0).startsWith("\"Date\"\t\" 1\"\t\" 2\""));
    QVERIFY(lines.at(0).endsWith("\" 31\"\r"));
    // An empty day is written as "", so the line keeps all of its fields.
    QVERIFY(lines.at(1).startsWith("\"Jan\"\t\"7.9\"\t\"\"\t"));
    QVERIFY(lines.at(12).endsWith("\t\"8\"\r"));
    // 31 tabs means 32 fields on every line: the label and days 1 to 31, whatever the month's
    // length.
    for (int i = 0; i < 13; ++i)
        QCOMPARE(lines.at(i).count('\t'), 31);
    // readTable must give back exactly the table that was saved.
    QCOMPARE(ReadingsStore::readTable(file), t);
}

void TestReadingsStore::unitFilesAfterSave_data()
{
    // clang-format off
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("files");     // unit files expected, "name=value of Jan 1"
    // mEq/L is the stored unit, so its own file keeps the typed "3" unchanged. The other files get
    // converted values with one decimal, for example 3 × 2.8 = 8.4 dKH and 3 × 50 = 150.0 ppm. The
    // "/" in the unit becomes "per" in the file name.
    QTest::newRow("alkalinity in mEq/L")
        << "Alkalinity" << "mEq/L" << "3"
        << QStringList{"Alkalinity_dKH.txt=8.4", "Alkalinity_dGH.txt=8.3", "Alkalinity_ppm.txt=150.0",
                       "Alkalinity_mgperL.txt=150.0", "Alkalinity_mEqperL.txt=3"};
    // (78.5 − 32) × 5 / 9 = 25.83, stored as 25.8. The degree sign stays in the file name.
    QTest::newRow("temperature, degree sign kept")
        << "Temperature" << "°F" << "78.5" << QStringList{"Temperature_°F.txt=78.5", "Temperature_°C.txt=25.8"};
    // A units key that names no Salinity unit falls back to S.G., the first one in the list, so
    // 1.025 is kept unchanged in that file. The name "S.G." followed by ".txt" gives the double
    // dot.
    QTest::newRow("units key not a unit: first unit") << "Salinity" << "furlongs" << "1.025"
        << QStringList{"Salinity_S.G..txt=1.025", "Salinity_ppt.txt=34.9", "Salinity_mS.txt=51.7"};
    // A book with no unit list gets only its Daily file.
    QTest::newRow("nitrate has no units") << "Nitrate" << "" << "10" << QStringList{};
    // clang-format on
}

void TestReadingsStore::unitFilesAfterSave()
{
    QFETCH(QString, book);
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(QStringList, files);
    CoreFixture fx;
    // The book gets a CRLF [info] section with a units key only when the row names a unit.
    // Otherwise fx.book is given an empty QString.
    fx.book(book, unit.isEmpty() ? QString() : QStringLiteral("[info]\r\nunits=") + unit + QStringLiteral("\r\n"));
    const ReadingsStore store(*fx.dir, QStringLiteral("Reef"));
    ReadingsTable t;
    t.setReading(1, 1, typed);
    // A cell of plain text on Feb 3 must not stop the save.
    t.setReading(2, 3, QStringLiteral("abc"));
    QVERIFY(store.saveWithUnitFiles(t, book, 2009));
    // The Daily file is always expected, next to any unit files.
    QStringList expected{book + QStringLiteral("-Daily.txt")};
    for (const QString& f : files) {
        const QString name = f.section(u'=', 0, 0);
        expected.append(name);
        const ReadingsTable u = ReadingsStore::readTable(store.YearFolder(2009) + name);
        QCOMPARE(u.reading(1, 1), f.section(u'=', 1));
        // Jan 2 was never set, so each unit file must keep it blank.
        QCOMPARE(u.reading(1, 2), QString());
    }
    QStringList onDisk = QDir(store.YearFolder(2009)).entryList(QDir::Files);
    onDisk.sort();
    expected.sort();
    // Comparing the sorted lists also proves that the save writes no other file into the year
    // folder.
    QCOMPARE(onDisk, expected);
}

void TestReadingsStore::windowsFilesLoad()
{
    CoreFixture fx;
    // copyFixture fills DataDir with files written on Windows. The book is then given °F as its
    // unit.
    CoreFixture::copyFixture(QStringLiteral("windows"), fx.dir->DataDir);
    fx.book(QStringLiteral("Temperature"), QStringLiteral("[info]\r\nunits=°F\r\n"));
    const ReadingsStore store(*fx.dir, QStringLiteral("Reef"));
    const ReadingsTable t = store.loadReadings(QStringLiteral("Temperature"), 2009);
    QCOMPARE(t.reading(1, 1), QStringLiteral("78.5"));
    QCOMPARE(t.reading(1, 3), QStringLiteral("77.9")); // "77,9" from a comma locale
    QCOMPARE(t.reading(3, 14), QStringLiteral("80.1"));
    QCOMPARE(t.reading(2, 31), QStringLiteral("81")); // kept, never dated
    QVERIFY(t.flags(3, 14).hasNote);
    // One day can carry both a note and a dose.
    QVERIFY(t.flags(3, 14).HasDose);
    QVERIFY(!t.flags(1, 2).HasDose); // both amounts 0.00
    QVERIFY(!t.flags(1, 1).hasNote);
    // The note comes back with LF line ends, although notes are written with CR LF (see notes
    // below), and its accented character reads correctly.
    QCOMPARE(store.LoadNote(QStringLiteral("Temperature"), 2009, 3, 14),
             QStringLiteral("Heater set to 26 °C\nCafé test"));
    // The single-byte names are taken over, so the files open by their names.
    QVERIFY(QFileInfo::exists(store.UnitFileName(QStringLiteral("Temperature"), 2009, QStringLiteral("°F"))));
    // fromTable turns dated cells into points. Feb 31 is no date, so it cannot be one of the 4.
    const ChartData chart = ChartData::fromTable(t, QStringLiteral("Temperature"), 2009);
    QCOMPARE(chart.Readings.size(), 4);

    // Saving rewrites the unit files, so the °C file is built from the loaded °F readings: 78.5 °F
    // gives 25.8 °C.
    QVERIFY(store.saveWithUnitFiles(t, QStringLiteral("Temperature"), 2009));
    const ReadingsTable c =
        ReadingsStore::readTable(store.UnitFileName(QStringLiteral("Temperature"), 2009, QStringLiteral("°C")));
    QCOMPARE(c.reading(1, 1), QStringLiteral("25.8"));
    const QList<QByteArray> names = rawNames(store.YearFolder(2009));
    // After the save the year folder holds exactly 5 files.
    QCOMPARE(names.size(), 5);
    for (const QByteArray& n : names)
        QVERIFY2(QString::fromUtf8(n).toUtf8() == n, n.constData());
}

void TestReadingsStore::damagedFileLoadsWhatItCan()
{
    CoreFixture fx;
    fx.book(QStringLiteral("pH"));
    const ReadingsStore store(*fx.dir, QStringLiteral("Reef"));
    // QFile::copy does not create folders, so the year folder must exist first.
    QVERIFY(store.createYearFolder(2009));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURE_DIR "/damaged/pH-Daily.txt"),
                        store.ReadingsFileName(QStringLiteral("pH"), 2009)));
    // Loading keeps each cell it can parse and leaves the rest blank, instead of rejecting the
    // whole file.
    const ReadingsTable t = store.loadReadings(QStringLiteral("pH"), 2009);
    QCOMPARE(t.reading(1, 1), QStringLiteral("7.9"));
    QCOMPARE(t.reading(1, 5), QStringLiteral("8.1"));
    QCOMPARE(t.reading(2, 1), QStringLiteral("8.0"));
    QCOMPARE(t.reading(2, 2), QStringLiteral("8.2"));
    // Feb 3 stays blank although Feb 1 and Feb 2 loaded.
    QCOMPARE(t.reading(2, 3), QString());
    QCOMPARE(t.reading(4, 1), QString());
    QCOMPARE(t.reading(5, 31), QStringLiteral("6.5"));
    // Nothing from June to December is read.
    for (int m = 6; m <= 12; ++m)
        QCOMPARE(t.reading(m, 1), QString());
    // The garbage line charts nothing.
    const ChartData chart = ChartData::fromTable(t, QStringLiteral("pH"), 2009);
    // The March line is garbage, so no chart point may fall in March.
    for (const ChartPoint& p : chart.Readings)
        QVERIFY(p.Date.month() != 3);
    // 4 points from January and February plus 31 more, and none from March.
    QCOMPARE(chart.Readings.size(), 4 + 31);
    // A missing file is an empty table.
    QVERIFY(!store.loadReadings(QStringLiteral("pH"), 2010).hasReadings());
}

// A NUL byte between two fields and one in place of a whole line: the file still loads.
void TestReadingsStore::nulBytesAreBlanks()
{
    CoreFixture fx;
    ReadingsTable t;
    t.setReading(1, 1, QStringLiteral("7.9"));
    t.setReading(1, 2, QStringLiteral("8.1"));
    t.setReading(3, 31, QStringLiteral("6.5"));
    // The table is turned into file text, and NUL bytes are then spliced into that text.
    QByteArray bytes = TextFile::joinLines(t.toLines()).toUtf8();
    // An explicit length is needed because the const char* constructor stops at the first NUL.
    bytes.replace("\"7.9\"\t", QByteArray("\"7.9\"\0\t", 6));
    const qsizetype feb = bytes.indexOf("\"Feb\"");
    // A NUL just before "Feb" lands at the start of the February line.
    bytes.insert(feb, QByteArray(1, '\0'));
    // Trailing NULs stand in for a whole line after December.
    bytes.append(QByteArray(3, '\0'));
    const QString file = fx.temp.filePath(QStringLiteral("nul.txt"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // The table must read back unchanged, so each NUL is read as a blank.
    QCOMPARE(ReadingsStore::readTable(file), t);
}

void TestReadingsStore::fourteenthLineIgnored()
{
    CoreFixture fx;
    ReadingsTable t;
    t.setReading(6, 15, QStringLiteral("1.5"));
    // toLines gives the 13 lines of the file: the header and twelve months.
    QStringList lines = t.toLines();
    const QString plain = fx.temp.filePath(QStringLiteral("a.txt"));
    const QString longer = fx.temp.filePath(QStringLiteral("b.txt"));
    QVERIFY(TextFile::writeLines(plain, lines));
    // 32 empty quoted fields joined by tabs make a full-width 14th line.
    lines.append(QStringList(32, QStringLiteral("\"\"")).join(u'\t'));
    QVERIFY(TextFile::writeLines(longer, lines));
    // The extra line must change nothing in the result.
    QCOMPARE(ReadingsStore::readTable(longer), ReadingsStore::readTable(plain));
    QCOMPARE(ReadingsStore::readTable(plain), t);
}

void TestReadingsStore::acceptTypedCell_data()
{
    // clang-format off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("number") << "7.9" << "7.9";
    QTest::newRow("blanks trimmed") << " 8 " << "8";
    QTest::newRow("zero") << "0" << "0";
    QTest::newRow("negative kept") << "-2" << "-2";
    // Text that is not a number is stored as a blank cell.
    QTest::newRow("text") << "abc" << "";
    // -2 is kept while -999 and -999.0 become blank, so the numeric value is checked, not the sign
    // or the spelling.
    QTest::newRow("minus 999") << "-999" << "";
    QTest::newRow("minus 999.0") << "-999.0" << "";
    // A decimal comma is accepted and stored with a dot.
    QTest::newRow("comma read") << "7,5" << "7.5";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestReadingsStore::acceptTypedCell()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // accept returns the text to store for a typed cell. An empty result leaves the cell blank.
    QCOMPARE(ReadingValue::accept(typed), stored);
}

void TestReadingsStore::notes()
{
    CoreFixture fx;
    const ReadingsStore store(*fx.dir, QStringLiteral("Reef"));
    ReadingsTable t;
    t.setReading(3, 14, QStringLiteral("8.2"));
    // Given a table, SaveNote also sets hasNote on that day's flags.
    QCOMPARE(store.SaveNote(QStringLiteral("pH"), 2009, 3, 14, QStringLiteral("first\nsecond"), &t),
             ReadingsStore::NoteResult::Saved);
    QVERIFY(t.flags(3, 14).hasNote);
    // The note file is named from the book, "M", the month, "D" and the day, and sits in the year
    // folder. Every line, the last one included, ends in CR LF.
    QCOMPARE(bytesOf(fx.dir->DataDir + QStringLiteral("Reef2009/pHM3D14.txt")), QByteArray("first\r\nsecond\r\n"));
    // The note for April 1 is Skipped and writes nothing.
    QCOMPARE(store.SaveNote(QStringLiteral("pH"), 2009, 4, 1, QStringLiteral("note"), &t),
             ReadingsStore::NoteResult::Skipped);
    // Text that is only spaces is Skipped.
    QCOMPARE(store.SaveNote(QStringLiteral("pH"), 2009, 4, 1, QStringLiteral("  "), &t),
             ReadingsStore::NoteResult::Skipped);
    // After both skips, no note exists for that day.
    QVERIFY(!store.hasNote(QStringLiteral("pH"), 2009, 4, 1));
    QCOMPARE(store.SaveNote(QStringLiteral("pH"), 2009, 1, 2, QStringLiteral("water cloudy"), &t),
             ReadingsStore::NoteResult::Saved);
    // allNotesText lists notes by date under a "[Mon d, yyyy]" heading. A day with a reading adds
    // "Reading: value " before the note text. Each entry ends in "\n ", and entries are joined by
    // "\n".
    QCOMPARE(store.allNotesText(QStringLiteral("pH"), 2009, t, QString()),
             QStringLiteral("[Jan 2, 2009]\nwater cloudy\n \n[Mar 14, 2009]\nReading: 8.2 \nfirst\nsecond\n "));
    // notesTitle puts the year, then the book, and adds the unit in parentheses only when one is
    // given.
    QCOMPARE(ReadingsStore::notesTitle(QStringLiteral("pH"), 2009, QString()), QStringLiteral("2009 pH"));
    QCOMPARE(ReadingsStore::notesTitle(QStringLiteral("Calcium"), 2009, QStringLiteral("ppm")),
             QStringLiteral("2009 Calcium (ppm)"));
    // DeleteNote clears the day's flag in the table and removes the note file.
    store.DeleteNote(QStringLiteral("pH"), 2009, 3, 14, &t);
    QVERIFY(!t.flags(3, 14).hasNote);
    QVERIFY(!store.hasNote(QStringLiteral("pH"), 2009, 3, 14));
    store.DeleteNote(QStringLiteral("pH"), 2009, 3, 14, &t); // a second delete is ignored
    // A note that cannot be written reports it.
    QVERIFY(QDir().mkpath(store.NoteFileName(QStringLiteral("pH"), 2009, 5, 5)));
    // With no table passed, only the result is checked.
    QCOMPARE(store.SaveNote(QStringLiteral("pH"), 2009, 5, 5, QStringLiteral("x")),
             ReadingsStore::NoteResult::WriteFailed);
}

void TestReadingsStore::doseRecord()
{
    CoreFixture fx;
    const ReadingsStore store(*fx.dir, QStringLiteral("Reef"));
    ReadingsTable t;
    // Amounts 2.5 and 0 for two named additives are saved for March 14.
    QCOMPARE(store.SaveDose(QStringLiteral("Calcium"), 2009, 3, 14, QStringLiteral("Kalk"), QStringLiteral("B-Ionic"),
                            2.5, 0, &t),
             ReadingsStore::DoseResult::Saved);
    QVERIFY(t.flags(3, 14).HasDose);
    const ProfileFile ini(store.DoseFileName(QStringLiteral("Calcium"), 2009));
    // The dose file is named from the book plus "Dose.ini" and sits in the year folder.
    QCOMPARE(ini.path(), fx.dir->DataDir + QStringLiteral("Reef2009/CalciumDose.ini"));
    QCOMPARE(ini.readString(QStringLiteral("Info"), QStringLiteral("Substance1")), QStringLiteral("Kalk"));
    // The section name is the year, "row" and the day, then "col" and the month: March 14, 2009
    // gives "2009row14col3".
    QCOMPARE(ini.readString(QStringLiteral("2009row14col3"), QStringLiteral("Date")), QStringLiteral("39886"));
    QCOMPARE(ini.readString(QStringLiteral("2009row14col3"), QStringLiteral("Caption")),
             QStringLiteral("Mar 14, 2009"));
    // Amounts are stored with two decimals, a zero amount included.
    QCOMPARE(ini.readString(QStringLiteral("2009row14col3"), QStringLiteral("amount1")), QStringLiteral("2.50"));
    QCOMPARE(ini.readString(QStringLiteral("2009row14col3"), QStringLiteral("amount2")), QStringLiteral("0.00"));
    // For a saved day, both HasInfo and Exists are true on the record read back.
    const DoseRecord rec = store.LoadDose(QStringLiteral("Calcium"), 2009, 3, 14);
    QVERIFY(rec.HasInfo && rec.Exists);
    QCOMPARE(rec.Substance2, QStringLiteral("B-Ionic"));
    QCOMPARE(rec.Amount1, QStringLiteral("2.50"));
    // A day with no section gives Exists false and the amount text "0.00".
    const DoseRecord none = store.LoadDose(QStringLiteral("Calcium"), 2009, 3, 15);
    QVERIFY(!none.Exists);
    QCOMPARE(none.Amount1, QStringLiteral("0.00"));
    // loadReadings sets HasDose from the dose file, although no reading was saved.
    const ReadingsTable loaded = store.loadReadings(QStringLiteral("Calcium"), 2009);
    QVERIFY(loaded.flags(3, 14).HasDose);
    QVERIFY(!loaded.flags(3, 15).HasDose);
    // doses returns one dated point per dosed day.
    const QList<DosePoint> doses = store.doses(QStringLiteral("Calcium"), 2009);
    QCOMPARE(doses.size(), 1);
    QCOMPARE(doses.first().Date, QDate(2009, 3, 14));
    // Asked for 1, dosePoints gives one point; asked for 2, it gives none. Only the first amount
    // is non-zero here.
    QCOMPARE(ChartData::dosePoints(doses, 1).size(), 1);
    QCOMPARE(ChartData::dosePoints(doses, 2).size(), 0);
}

void TestReadingsStore::doseForMissingDayRefused()
{
    CoreFixture fx;
    const ReadingsStore store(*fx.dir, QStringLiteral("Reef"));
    ReadingsTable t;
    // Feb 30 is no date, so the dose is refused before anything is written.
    QCOMPARE(store.SaveDose(QStringLiteral("Calcium"), 2009, 2, 30, QStringLiteral("Kalk"), QString(), 1, 0, &t),
             ReadingsStore::DoseResult::InvalidDate);
    // A refused date creates no dose file.
    QVERIFY(!QFileInfo::exists(store.DoseFileName(QStringLiteral("Calcium"), 2009)));
    QVERIFY(!t.flags(2, 30).HasDose);
    // This is the text shown for a refused date.
    QCOMPARE(ReadingsStore::invalidDoseDateMessage(), QStringLiteral("Not a valid Date for this month"));
}

void TestReadingsStore::doseRefusals_data()
{
    // clang-format off
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("s2");
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("a2");
    QTest::addColumn<QString>("message");
    // Both amounts zero is refused, even with a name given.
    QTest::newRow("both zero") << "Kalk" << "" << 0.0 << 0.0
                               << "Not Saved....Amounts are Zero. Enter a non zero value.";
    // A name of only spaces counts as blank.
    QTest::newRow("no names") << " " << "" << 1.0 << 0.0
                              << "Not Saved....Name of additive is blank. Select or Enter a name.";
    // An empty message means accepted: a second additive with only the second amount passes.
    QTest::newRow("second only") << "" << "Iodine" << 0.0 << 3.0 << "";
    // clang-format on
}

void TestReadingsStore::doseRefusals()
{
    QFETCH(QString, s1);
    QFETCH(QString, s2);
    QFETCH(double, a1);
    QFETCH(double, a2);
    QFETCH(QString, message);
    // checkDose returns empty text when the dose may be saved, and otherwise the message to show.
    QCOMPARE(ReadingsStore::checkDose(s1, s2, a1, a2), message);
}

void TestReadingsStore::oddDoseFile()
{
    CoreFixture fx;
    const ReadingsStore store(*fx.dir, QStringLiteral("Reef"));
    QVERIFY(store.createYearFolder(2009));
    QVERIFY(
        QFile::copy(QStringLiteral(FIXTURE_DIR "/damaged/pHDose.ini"), store.DoseFileName(QStringLiteral("pH"), 2009)));
    const ReadingsTable t = store.loadReadings(QStringLiteral("pH"), 2009);
    QVERIFY(t.flags(1, 5).HasDose); // "AMOUNT1=1,5"
    QVERIFY(!t.flags(1, 6).HasDose);
    const QList<DosePoint> doses = store.doses(QStringLiteral("pH"), 2009);
    QCOMPARE(doses.size(), 1); // 31 February is skipped
    QCOMPARE(doses.first().Amount1, 1.5);
    QCOMPARE(doses.first().Amount2, -1.0);
    // Both substance names are still read from this damaged file.
    QCOMPARE(store.LoadDose(QStringLiteral("pH"), 2009, 1, 5).Substance1, QStringLiteral("Iodine"));
    QCOMPARE(store.LoadDose(QStringLiteral("pH"), 2009, 1, 5).Substance2, QStringLiteral("Additive 2"));
}

void TestReadingsStore::unitLists_data()
{
    // clang-format off
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("commaText");
    // A unit holding a space is quoted in the comma text, so "Gallons (UK)" keeps its quotes.
    QTest::newRow("water change") << "Water Change" << "Gallons,\"Gallons (UK)\",Litres";
    // Book names match without regard to case, so "TEMPERATURE 2" gets the temperature list.
    QTest::newRow("temperature 2") << "TEMPERATURE 2" << "°C,°F";
    QTest::newRow("hardness") << "hardness" << "dKH,dGH,ppm,mEq/L,mg/L";
    QTest::newRow("co2") << "CO2" << "ppm,mg/L";
    QTest::newRow("salinity") << "Salinity" << "S.G.,ppt,mS";
    QTest::newRow("carbon") << "Carbon" << "Grams,Ounces";
    QTest::newRow("salt mix") << "Salt Mix" << "lbs,kg,Grams,Ounces";
    // A book with no unit list gives empty text.
    QTest::newRow("other") << "Nitrate" << "";
    // clang-format on
}

void TestReadingsStore::unitLists()
{
    QFETCH(QString, book);
    QFETCH(QString, commaText);
    QCOMPARE(Units::unitsCommaText(book), commaText);
    // unitWord makes a unit usable in a file name: "/" becomes "per" and the degree sign is kept.
    QCOMPARE(Units::unitWord(QStringLiteral("mEq/L")), QStringLiteral("mEqperL"));
    QCOMPARE(Units::unitWord(QStringLiteral("°C")), QStringLiteral("°C"));
}

void TestReadingsStore::logBookNamesIgnoreCase()
{
    CoreFixture fx;
    fx.book(QStringLiteral("Salinity"));
    fx.book(QStringLiteral("alkalinity"));
    fx.book(QStringLiteral("Calcium"));
    // list sorts without regard to case, so "alkalinity" comes before "Calcium".
    QCOMPARE(LogBooks::list(fx.dir->BooksDir),
             (QStringList{QStringLiteral("alkalinity"), QStringLiteral("Calcium"), QStringLiteral("Salinity")}));
    // create compares names without regard to case, so "salinity" clashes with "Salinity".
    QCOMPARE(LogBooks::create(fx.dir->BooksDir, QStringLiteral("salinity")), LogBooks::CreateResult::Exists);
    // A name that climbs out of the books folder is refused, and so is an empty name.
    QCOMPARE(LogBooks::create(fx.dir->BooksDir, QStringLiteral("../escape")), LogBooks::CreateResult::UnsafeName);
    QCOMPARE(LogBooks::create(fx.dir->BooksDir, QStringLiteral("")), LogBooks::CreateResult::UnsafeName);
    QCOMPARE(LogBooks::create(fx.dir->BooksDir, QStringLiteral("Iodine")), LogBooks::CreateResult::Created);
    // A new book is an empty ini file.
    QCOMPARE(QFileInfo(fx.dir->BooksDir + QStringLiteral("Iodine.ini")).size(), 0);
    // find returns the stored spelling of a name matched without regard to case.
    QCOMPARE(LogBooks::find(fx.dir->BooksDir, QStringLiteral("SALINITY")), QStringLiteral("Salinity"));
}

void TestReadingsStore::logBookNotAnIni()
{
    CoreFixture fx;
    // A file that is not an ini takes the place of the Salinity book.
    QVERIFY(QFile::copy(QStringLiteral(FIXTURE_DIR "/damaged/notini.ini"),
                        fx.dir->BooksDir + QStringLiteral("Salinity.ini")));
    LogBook book(fx.dir->BooksDir, QStringLiteral("Salinity"));
    // With no readable units key, Salinity's first unit, S.G., is used; high reads as 0 and there
    // are no articles.
    QCOMPARE(book.currentUnit(), QStringLiteral("S.G."));
    QCOMPARE(book.high(), 0.0);
    QVERIFY(book.articles().isEmpty());
    // The book can still be written to and read back.
    QVERIFY(book.setRecommended(QStringLiteral("1.025")));
    QCOMPARE(book.recommended(), QStringLiteral("1.025"));

    fx.book(QStringLiteral("Calcium"),
            QStringLiteral("[info]\nunits=mg/L\nhigh=480\nlow=3,5e2\n[Reef]\n"
                           "Calcium basics=https://example.org/ca\nMore=https://example.org/b\n"));
    LogBook ca(fx.dir->BooksDir, QStringLiteral("Calcium"));
    QCOMPARE(ca.currentUnit(), QStringLiteral("mg/L"));
    QCOMPARE(ca.high(), 480.0);
    QCOMPARE(ca.low(), 350.0);
    // Each key of the [Reef] section becomes one article, and the key is the article's first
    // member.
    QCOMPARE(ca.articles().size(), 2);
    QCOMPARE(ca.articles().first().first, QStringLiteral("Calcium basics"));
    // setCurrentUnit returns true, and the new unit is read back.
    QVERIFY(ca.setCurrentUnit(QStringLiteral("dKH")));
    QCOMPARE(ca.currentUnit(), QStringLiteral("dKH"));
}

void TestReadingsStore::unsafeTankWritesNothing()
{
    CoreFixture fx;
    // The "../" makes the tank name unsafe, so valid() is false and each write below is refused.
    const ReadingsStore store(*fx.dir, QStringLiteral("../outside"));
    QVERIFY(!store.valid());
    ReadingsTable t;
    t.setReading(1, 1, QStringLiteral("1"));
    QVERIFY(!store.saveWithUnitFiles(t, QStringLiteral("pH"), 2009));
    QCOMPARE(store.SaveDose(QStringLiteral("pH"), 2009, 1, 1, QStringLiteral("a"), QString(), 1, 0),
             ReadingsStore::DoseResult::WriteFailed);
    // Nothing may be created beside DataDir.
    QVERIFY(!QFileInfo::exists(fx.dir->DataDir + QStringLiteral("../outside2009")));
}

void TestReadingsStore::shippedLogBooks()
{
    // The installed default books are read from the source tree, not from a temporary copy.
    const QString books =
        QStringLiteral(SOURCE_DIR "/data/install/Plugins/Conditions/default_user_data/conditions_books/");
    const QStringList names = LogBooks::list(books);
    // These twelve books must be among the installed ones.
    for (const char* expected : {"pH", "Temperature", "Salinity", "Alkalinity", "Calcium", "Nitrate", "Nitrite",
                                 "Ammonia", "Phosphate", "CO2", "Water Change", "Magnesium"})
        QVERIFY2(names.contains(QString::fromLatin1(expected)), expected);
    for (const QString& name : names) {
        const LogBook book(books, name);
        const QString stored = ProfileFile(book.fileName()).readString(QStringLiteral("info"), QStringLiteral("units"));
        // A stored unit, when present, must be one of the book's own units, and every book needs a
        // recommended value.
        QVERIFY2(stored.isEmpty() || book.units().contains(stored), qPrintable(name));
        QVERIFY2(!book.recommended().isEmpty(), qPrintable(name));
        for (const auto& article : book.articles())
            QVERIFY2(article.second.startsWith(QStringLiteral("https://")), qPrintable(name));
    }
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestReadingsStore)

#include "tst_readings_store.moc"
