/*
 * Maps one tank's readings of a log book (p) and year to files under DataDir. The year folder is
 * DataDir + tank + year, a sibling of the tank folder rather than inside it. It holds the
 * "-Daily.txt" table, one text copy per unit, one note file per day and one dose INI per year.
 * Loading reads the table, normalises its cells to the stored reading form, then sets each cell's
 * note and dose flags from the folder listing and the dose file. Saving writes the daily file and
 * the unit files through writeTable, which skips files whose content would not change. Note and
 * dose changes also update a table's flags when a table pointer is given.
 */
#include "conditions/core/ReadingsStore.h"

#include "conditions/core/Conversions.h"
#include "conditions/core/LegacyNames.h"
#include "conditions/core/LogBook.h"
#include "conditions/core/ReadingValue.h"
#include "conditions/core/Units.h"

#include "foundation/DateFormat.h"
#include "foundation/FloatFormat.h"
#include "foundation/SafeName.h"
#include "foundation/TPluginDir.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
// The dose file's section for the substance names. Day sections are named by daySection.
const QString Info = QStringLiteral("Info");

QString daySection(int year, int month, int day)
{
    // The day comes before the month: year Y, month 3, day 14 gives Y + "row14col3". doses()
    // parses the same order back.
    return QString::number(year) + QStringLiteral("row") + QString::number(day) + QStringLiteral("col") +
           QString::number(month);
}

// A stored amount counts as dosed unless it reads as zero; a missing key is no dose.
bool dosed(const QString& amount)
{
    const QString t = amount.trimmed();
    if (t.isEmpty())
        return false;
    const std::optional<double> v = FloatFormat::parseStored(t);
    return !v || *v != 0;
}

QString folderOf(const QString& fileName)
{
    return QFileInfo(fileName).absolutePath();
}
} // namespace

ReadingsStore::ReadingsStore(const TPluginDir& dir, const QString& tank) : m_dir(dir), m_tank(tank)
{
}

bool ReadingsStore::valid() const
{
    // Only the tank name is checked. Callers check p separately.
    return SafeName::isSafe(m_tank);
}

QString ReadingsStore::TankFolder() const
{
    return m_dir.DataDir + m_tank + u'/';
}

QString ReadingsStore::YearFolder(int year) const
{
    // Example: tank "Reef" in year Y gives DataDir + "ReefY/", next to DataDir + "Reef/".
    return m_dir.DataDir + m_tank + QString::number(year) + u'/';
}

QString ReadingsStore::ReadingsFileName(const QString& p, int year) const
{
    return YearFolder(year) + p + QStringLiteral("-Daily.txt");
}

QString ReadingsStore::UnitFileName(const QString& p, int year, const QString& unit) const
{
    return YearFolder(year) + p + u'_' + Units::unitWord(unit) + QStringLiteral(".txt");
}

QString ReadingsStore::NoteFileName(const QString& p, int year, int month, int day) const
{
    // Month 3, day 14 of book "Alkalinity" gives "AlkalinityM3D14.txt" in the year folder.
    return YearFolder(year) + p + u'M' + QString::number(month) + u'D' + QString::number(day) + QStringLiteral(".txt");
}

QString ReadingsStore::DoseFileName(const QString& p, int year) const
{
    return YearFolder(year) + p + QStringLiteral("Dose.ini");
}

QString ReadingsStore::ChartPictureName(const QString& p, int year) const
{
    return ChartPictureName(m_dir, m_tank, p, year);
}

QString ReadingsStore::ChartPictureName(const TPluginDir& dir, const QString& tank, const QString& p, int year)
{
    return dir.ReportImageDir + tank + u'-' + p + u'-' + QString::number(year) + QStringLiteral(".jpg");
}

bool ReadingsStore::createTankFolder() const
{
    // An unsafe tank name fails before any folder is made.
    return valid() && QDir().mkpath(TankFolder());
}

bool ReadingsStore::createYearFolder(int year) const
{
    return valid() && QDir().mkpath(YearFolder(year));
}

ReadingsTable ReadingsStore::readTable(const QString& fileName)
{
    ReadingsTable table;
    const std::optional<QStringList> lines = TextFile::readLines(fileName);
    // A missing or unreadable file gives an empty table.
    if (!lines)
        return table;
    table.fillFromLines(*lines);
    // Every cell from index 1 upward is normalised, so "7,9" in a file becomes "7.9" in memory.
    // Column and row 0 are left as read.
    for (int c = 1; c < ReadingsTable::Columns; ++c)
        for (int r = 1; r < ReadingsTable::Rows; ++r)
            table.setCell(c, r, ReadingValue::normalise(table.cell(c, r)));
    return table;
}

bool ReadingsStore::holdsReadings(const TPluginDir& dir, const QString& p)
{
    if (!SafeName::isSafe(p))
        return false;
    const QString name = p + QStringLiteral("-Daily.txt");
    // Every subfolder of DataDir is searched, so any tank and year counts. The search stops at the
    // first file that holds readings.
    for (const QString& folder : QDir(dir.DataDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = dir.DataDir + folder + u'/' + name;
        if (QFileInfo(file).isFile() && readTable(file).hasReadings())
            return true;
    }
    return false;
}

void ReadingsStore::LoadTable(ReadingsTable& table, const QString& fileName, const QString& p, int year) const
{
    const QString folder = folderOf(fileName);
    // Legacy names are adopted in the file's folder before reading, so a note or table saved under
    // a Windows-1252 name can be opened.
    LegacyNames::adopt(folder);
    table = readTable(fileName);

    const QString prefix = p + u'M';
    // The prefix only narrows the listing. Each cell's flag later needs its exact note file name.
    QSet<QString> notes;
    for (const QString& name : QDir(YearFolder(year)).entryList(QDir::Files))
        if (name.startsWith(prefix))
            notes.insert(name);
    const ProfileFile doses(DoseFileName(p, year));
    const QStringList sections = doses.sections();
    QSet<QString> dosedDays;
    for (const QString& s : sections)
        if (dosed(doses.readString(s, QStringLiteral("Amount1"), QStringLiteral("0.00"))) ||
            dosed(doses.readString(s, QStringLiteral("Amount2"), QStringLiteral("0.00"))))
            dosedDays.insert(s.toLower());

    // c is the month and r the day, matching NoteFileName and daySection. All flags are replaced,
    // so stale flags from a previous table never remain.
    for (int c = 1; c < ReadingsTable::Columns; ++c) {
        for (int r = 1; r < ReadingsTable::Rows; ++r) {
            TCellData flags;
            flags.hasNote = notes.contains(QFileInfo(NoteFileName(p, year, c, r)).fileName());
            flags.HasDose = dosedDays.contains(daySection(year, c, r).toLower());
            table.setFlags(c, r, flags);
        }
    }
}

ReadingsTable ReadingsStore::loadReadings(const QString& p, int year) const
{
    ReadingsTable table;
    LoadTable(table, ReadingsFileName(p, year), p, year);
    return table;
}

// Writes always, unlike writeTable.
SaveResult ReadingsStore::SaveTable(const ReadingsTable& table, const QString& fileName)
{
    return TextFile::writeLines(fileName, table.toLines());
}

SaveResult ReadingsStore::writeTable(const ReadingsTable& table, const QString& fileName)
{
    // The file on disk is re-read and normalised, then compared. An unchanged table is reported as
    // saved without touching the file.
    if (QFileInfo(fileName).isFile() && readTable(fileName) == table)
        return SaveResult::saved();
    return TextFile::writeLines(fileName, table.toLines());
}

SaveResult ReadingsStore::saveWithUnitFiles(const ReadingsTable& table, const QString& p, int year) const
{
    const QString readings = ReadingsFileName(p, year);
    if (!SafeName::isSafe(p) || !createYearFolder(year))
        return SaveResult::failed(readings, QStringLiteral("The folder ") + YearFolder(year) +
                                                QStringLiteral(" could not be created."));
    const SaveResult saved = writeTable(table, readings);
    const SaveResult units = saveUnitFiles(table, p, year);
    // The unit files are written even when the daily file fails. The daily file's failure is then
    // the one reported.
    return saved.ok() ? units : saved;
}

SaveResult ReadingsStore::saveUnitFiles(const ReadingsTable& table, const QString& p, int year) const
{
    if (!SafeName::isSafe(p) || !createYearFolder(year))
        return SaveResult::failed(ReadingsFileName(p, year), QStringLiteral("The folder ") + YearFolder(year) +
                                                                 QStringLiteral(" could not be created."));
    SaveResult first;
    // keep replaces first only while first reports ok, so the earliest failing write is what the
    // method returns.
    const auto keep = [&first](const SaveResult& r) {
        if (first.ok())
            first = r;
    };
    const LogBook book(m_dir.BooksDir, p);
    const QString current = book.currentUnit();
    ReadingsTable converted;
    for (const QString& unit : book.units()) {
        if (unit == current)
            continue;
        // The table is converted from the current unit to each other unit of the book. The same
        // converted table is reused for every unit.
        Conversions::ConvertTable(table, converted, current, unit);
        keep(writeTable(converted, UnitFileName(p, year, unit)));
    }
    if (!current.isEmpty())
        keep(writeTable(table, UnitFileName(p, year, current)));
    return first;
}

SaveResult ReadingsStore::saveCurrentUnitFile(const ReadingsTable& table, const QString& p, int year) const
{
    if (!SafeName::isSafe(p))
        return SaveResult::failed(ReadingsFileName(p, year));
    const QString current = LogBook(m_dir.BooksDir, p).currentUnit();
    // With no current unit there is nothing to write, which counts as saved.
    if (current.isEmpty())
        return SaveResult::saved();
    if (!createYearFolder(year))
        return SaveResult::failed(UnitFileName(p, year, current), QStringLiteral("The folder ") + YearFolder(year) +
                                                                      QStringLiteral(" could not be created."));
    return writeTable(table, UnitFileName(p, year, current));
}

QString ReadingsStore::LoadNote(const QString& p, int year, int month, int day) const
{
    const std::optional<QStringList> lines = TextFile::readLines(NoteFileName(p, year, month, day));
    // Lines are joined with "\n". A missing or unreadable file gives an empty note.
    return lines ? lines->join(u'\n') : QString();
}

bool ReadingsStore::hasNote(const QString& p, int year, int month, int day) const
{
    return QFileInfo::exists(NoteFileName(p, year, month, day));
}

ReadingsStore::NoteResult ReadingsStore::SaveNote(const QString& p, int year, int month, int day, const QString& text,
                                                  ReadingsTable* table) const
{
    // Blank text and text that is exactly "note" are not written. The file and the flag are then
    // left as they were.
    if (text.trimmed().isEmpty() || text == QLatin1String("note"))
        return NoteResult::Skipped;
    if (!SafeName::isSafe(p) || !createYearFolder(year) ||
        !TextFile::writeLines(NoteFileName(p, year, month, day), TextFile::splitLines(text)))
        return NoteResult::WriteFailed;
    if (table) {
        TCellData flags = table->flags(month, day);
        flags.hasNote = true;
        table->setFlags(month, day, flags);
    }
    return NoteResult::Saved;
}

void ReadingsStore::DeleteNote(const QString& p, int year, int month, int day, ReadingsTable* table) const
{
    // The result of the remove is ignored, and the flag is cleared whether a file existed or not.
    QFile::remove(NoteFileName(p, year, month, day));
    if (table) {
        TCellData flags = table->flags(month, day);
        flags.hasNote = false;
        table->setFlags(month, day, flags);
    }
}

QString ReadingsStore::notesTitle(const QString& p, int year, const QString& unit)
{
    const QString head = QString::number(year) + u' ' + p;
    // Example: year Y, "Alkalinity" and "dKH" give "Y Alkalinity (dKH)".
    return unit.isEmpty() ? head : head + QStringLiteral(" (") + unit + u')';
}

QString ReadingsStore::allNotesText(const QString& p, int year, const ReadingsTable& shown, const QString& unit) const
{
    QStringList out;
    // All 31 days are tried for every month. Days without a note file give empty text and are
    // skipped.
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 31; ++d) {
            const QString note = LoadNote(p, year, m, d).trimmed();
            if (note.isEmpty())
                continue;
            out.append(u'[' + DateFormat::shortMonthName(m, DateFormat::Names::Locale) + u' ' + QString::number(d) +
                       QStringLiteral(", ") + QString::number(year) + u']');
            const QString reading = shown.reading(m, d);
            // The reading is taken from the table passed in, so it shows whatever unit the caller
            // displays, labelled with unit.
            if (!reading.isEmpty())
                out.append(QStringLiteral("Reading: ") + ReadingValue::toDisplay(reading) + u' ' + unit);
            out.append(note);
            // A line holding one blank separates the entries.
            out.append(QStringLiteral(" "));
        }
    }
    return out.join(u'\n');
}

DoseRecord ReadingsStore::LoadDose(const QString& p, int year, int month, int day) const
{
    const ProfileFile ini(DoseFileName(p, year));
    DoseRecord rec;
    rec.HasInfo = ini.sectionExists(Info);
    // The DoseRecord defaults serve as the fallbacks for missing keys.
    rec.Substance1 = ini.readString(Info, QStringLiteral("Substance1"), rec.Substance1);
    rec.Substance2 = ini.readString(Info, QStringLiteral("Substance2"), rec.Substance2);
    const QString section = daySection(year, month, day);
    rec.Exists = ini.sectionExists(section);
    rec.Amount1 = ini.readString(section, QStringLiteral("amount1"), rec.Amount1);
    rec.Amount2 = ini.readString(section, QStringLiteral("amount2"), rec.Amount2);
    return rec;
}

QString ReadingsStore::invalidDoseDateMessage()
{
    return QStringLiteral("Not a valid Date for this month");
}

QString ReadingsStore::checkDose(const QString& substance1, const QString& substance2, double amount1, double amount2)
{
    // Only exact zeros are refused. A tiny amount such as 0.001 passes.
    if (amount1 == 0 && amount2 == 0)
        return QStringLiteral("Not Saved....Amounts are Zero. Enter a non zero value.");
    if (substance1.trimmed().isEmpty() && substance2.trimmed().isEmpty())
        return QStringLiteral("Not Saved....Name of additive is blank. Select or Enter a name.");
    return {};
}

ReadingsStore::DoseResult ReadingsStore::SaveDose(const QString& p, int year, int month, int day,
                                                  const QString& substance1, const QString& substance2, double amount1,
                                                  double amount2, ReadingsTable* table) const
{
    const QDate date(year, month, day);
    // Days that do not exist, such as February 30, are refused before any file is touched.
    if (!date.isValid())
        return DoseResult::InvalidDate;
    if (!SafeName::isSafe(p) || !createYearFolder(year))
        return DoseResult::WriteFailed;
    ProfileFile ini(DoseFileName(p, year));
    // The substance names and the day's date, caption and amounts are written in one update.
    // Success depends on endUpdate alone.
    ini.beginUpdate();
    ini.writeString(Info, QStringLiteral("Substance1"), substance1);
    ini.writeString(Info, QStringLiteral("Substance2"), substance2);
    const QString section = daySection(year, month, day);
    ini.writeInteger(section, QStringLiteral("Date"), DateFormat::toDaySerial(date));
    // The caption always uses English month names, whatever the locale.
    ini.writeString(section, QStringLiteral("Caption"),
                    DateFormat::format(QStringLiteral("mmm d, yyyy"), date, DateFormat::Names::English));
    ini.writeString(section, QStringLiteral("amount1"), FloatFormat::format(QStringLiteral("0.00"), amount1));
    ini.writeString(section, QStringLiteral("amount2"), FloatFormat::format(QStringLiteral("0.00"), amount2));
    if (!ini.endUpdate())
        return DoseResult::WriteFailed;
    if (table) {
        TCellData flags = table->flags(month, day);
        // The flag follows the amounts just saved, so saving both as zero clears it.
        flags.HasDose = amount1 != 0 || amount2 != 0;
        table->setFlags(month, day, flags);
    }
    return DoseResult::Saved;
}

QList<DosePoint> ReadingsStore::doses(const QString& p, int year) const
{
    // The captures are year, day and month, in daySection's order, so the QDate is built as (1, 3,
    // 2).
    static const QRegularExpression name(QStringLiteral("^(\\d+)row(\\d+)col(\\d+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const ProfileFile ini(DoseFileName(p, year));
    QList<DosePoint> out;
    for (const QString& section : ini.sections()) {
        const QRegularExpressionMatch m = name.match(section.trimmed());
        if (!m.hasMatch())
            continue;
        const QDate date(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt());
        // Sections of other years and impossible dates are skipped.
        if (!date.isValid() || date.year() != year)
            continue;
        DosePoint point;
        point.Date = date;
        // A missing or unparseable amount becomes -1, while a stored 0 stays 0.
        point.Amount1 = FloatFormat::parseStored(ini.readString(section, QStringLiteral("amount1")), -1);
        point.Amount2 = FloatFormat::parseStored(ini.readString(section, QStringLiteral("amount2")), -1);
        out.append(point);
    }
    // The points are returned in date order, whatever order the sections have in the file.
    std::sort(out.begin(), out.end(), [](const DosePoint& a, const DosePoint& b) { return a.Date < b.Date; });
    return out;
}

} // namespace conditions
