#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace conditions {

// Flags of one reading cell filled from a file; they drive the cell colouring.
struct TCellData
{
    bool hasNote = false;
    bool HasDose = false;
};

// One year of daily readings of one log book: 13 columns x 32 rows, as the grid shows it.
// Column 0 holds the day labels (" 1" .. " 31"), columns 1..12 the months; row 0 holds the
// titles ("Date", "Jan" .. "Dec"), rows 1..31 the days. Cells hold the stored text ("."
// decimal point); an empty cell is no reading. Indexes are (column, row) like the grid's.
class ReadingsTable
{
public:
    static constexpr int Columns = 13;
    static constexpr int Rows = 32;

    ReadingsTable(); // titles and labels set, every reading empty

    QString cell(int column, int row) const;
    // Out-of-range indexes are ignored.
    void setCell(int column, int row, const QString& text);
    TCellData flags(int column, int row) const;
    void setFlags(int column, int row, const TCellData& flags);

    // A reading by month (1..12) and day (1..31).
    QString reading(int month, int day) const { return cell(month, day); }
    void setReading(int month, int day, const QString& text) { setCell(month, day, text); }

    // Rows 1..31 of columns 1..12 emptied, every flag cleared, titles and labels restored.
    void clearReadings();
    bool hasReadings() const;

    // The 13 file lines: every field in double quotes, separated by TAB.
    QStringList toLines() const;
    // Fills months 1..12 from file lines 1..12; a missing or unreadable line leaves its
    // month empty. Line 0 and lines after 12 are ignored. Flags are not touched.
    void fillFromLines(const QStringList& lines);
    // Fields of one file line (TABs read as commas, double quotes enclose fields).
    static QStringList splitLine(const QString& line);

    static QString columnTitle(int column); // "Date", "Jan" .. "Dec"
    static QString dayLabel(int day);       // " 1" .. " 31"

    bool operator==(const ReadingsTable& other) const;

private:
    std::array<std::array<QString, Rows>, Columns> m_cells;
    std::array<std::array<TCellData, Rows>, Columns> m_flags{};
};

} // namespace conditions
