#pragma once

#include "conditions/core/ReadingsTable.h"

#include "foundation/SaveResult.h"

#include <QDate>
#include <QList>
#include <QString>

namespace foundation {
class TPluginDir;
}

namespace conditions {

// One day's dosing record of a log book (section year + "row" + day + "col" + month of
// p + "Dose.ini").
struct DoseRecord
{
    QString Substance1 = QStringLiteral("Additive 1");
    QString Substance2 = QStringLiteral("Additive 2");
    QString Amount1 = QStringLiteral("0.00"); // stored text, two decimals
    QString Amount2 = QStringLiteral("0.00");
    bool HasInfo = false; // the file has an "Info" section
    bool Exists = false;  // the day's section exists
};

// A dosed day for the chart's comparison series.
struct DosePoint
{
    QDate Date;
    double Amount1 = -1;
    double Amount2 = -1;
};

// The readings of one tank on disk: year folders (tank name + year, no separator), the
// readings file and unit files of each log book, notes and dose files. Paths come from
// the plug-in's directory object; names are used as the host gives them.
class ReadingsStore
{
public:
    ReadingsStore(const foundation::TPluginDir& dir, const QString& tank);

    const QString& tank() const { return m_tank; }
    const foundation::TPluginDir& dir() const { return m_dir; }

    QString TankFolder() const;
    QString YearFolder(int year) const;
    QString ReadingsFileName(const QString& p, int year) const;
    QString UnitFileName(const QString& p, int year, const QString& unit) const;
    QString NoteFileName(const QString& p, int year, int month, int day) const;
    QString DoseFileName(const QString& p, int year) const;
    QString ChartPictureName(const QString& p, int year) const;
    static QString ChartPictureName(const foundation::TPluginDir& dir, const QString& tank, const QString& p, int year);

    // False for a tank name that would leave DataDir: nothing is then written.
    bool valid() const;
    bool createTankFolder() const;
    bool createYearFolder(int year) const;

    // Clears the table, fills it from the file when it exists (what can be read of it)
    // and rebuilds every cell's flags from the notes and the dose file of p and year.
    void LoadTable(ReadingsTable& table, const QString& fileName, const QString& p, int year) const;
    // The readings of p in year (readings file), flags included.
    ReadingsTable loadReadings(const QString& p, int year) const;
    // Writes the 13 lines, replacing the file.
    static foundation::SaveResult SaveTable(const ReadingsTable& table, const QString& fileName);
    // The same, except that a file which already reads back as table is left as it is
    // (its own spelling and anything after the months are kept).
    static foundation::SaveResult writeTable(const ReadingsTable& table, const QString& fileName);
    // Reads a table file without flags; a missing file gives an empty table.
    static ReadingsTable readTable(const QString& fileName);
    // Whether any tank and year holds readings of log book p (log books are shared by all
    // tanks, so a change of unit touches them all).
    static bool holdsReadings(const foundation::TPluginDir& dir, const QString& p);

    // Storage part of a save: year folder, readings file, every other unit's converted
    // unit file, then the current unit's unit file, each through writeTable. Names the
    // first file that could not be written.
    foundation::SaveResult saveWithUnitFiles(const ReadingsTable& table, const QString& p, int year) const;
    // The unit files alone: every other unit converted, then the current unit unchanged.
    foundation::SaveResult saveUnitFiles(const ReadingsTable& table, const QString& p, int year) const;
    // Only the current unit's unit file (written after each edit); ok when p has no units.
    foundation::SaveResult saveCurrentUnitFile(const ReadingsTable& table, const QString& p, int year) const;

    // Notes: plain text lines ("\n" between lines in memory). SaveNote and DeleteNote
    // update the day's flag in table. Empty text and the word "note" are not saved.
    QString LoadNote(const QString& p, int year, int month, int day) const;
    bool hasNote(const QString& p, int year, int month, int day) const;
    enum class NoteResult
    {
        Saved,
        Skipped,
        WriteFailed
    };
    NoteResult SaveNote(const QString& p, int year, int month, int day, const QString& text,
                        ReadingsTable* table = nullptr) const;
    void DeleteNote(const QString& p, int year, int month, int day, ReadingsTable* table = nullptr) const;
    // Every non-empty note of the year as the notes window shows it (see NotesText).
    // "[Mar 14, 2009]", "Reading: 7.9 dKH" when the shown table has one, the note, " ".
    QString allNotesText(const QString& p, int year, const ReadingsTable& shown, const QString& unit) const;
    // year + " " + p + " (" + unit + ")", without the parentheses when there is no unit.
    static QString notesTitle(const QString& p, int year, const QString& unit);

    // doses.
    DoseRecord LoadDose(const QString& p, int year, int month, int day) const;
    enum class DoseResult
    {
        Saved,
        InvalidDate, // the day does not exist: nothing written
        WriteFailed
    };
    DoseResult SaveDose(const QString& p, int year, int month, int day, const QString& substance1,
                        const QString& substance2, double amount1, double amount2,
                        ReadingsTable* table = nullptr) const;
    // Every dosed day of the year with a valid date (amounts -1 when missing or unreadable).
    QList<DosePoint> doses(const QString& p, int year) const;

    // Message for a dose that must not be saved; empty when it may be.
    static QString checkDose(const QString& substance1, const QString& substance2, double amount1, double amount2);
    static QString invalidDoseDateMessage(); // "Not a valid Date for this month"

private:
    const foundation::TPluginDir& m_dir;
    QString m_tank;
};

} // namespace conditions
