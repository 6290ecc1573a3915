#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dayloom {
// One project's tracked time for one year, kept as the file "<year>-time.txt" in the
// project's data folder: row 0 holds the headings, row r (1..366) the day whose
// day-of-the-year number is r. Column 0 names the day, column 1 holds the day ("mmm d")
// once it was edited, column 2 the day's hours ("0.0"), columns 11..58 one cell per
// half-hour slot ("*" when marked). Each row is one line of comma text.
class TimeYearTable
{
public:
    static constexpr int Rows = 367;
    static constexpr int Columns = 59;
    // Wider lines are cut here, so a damaged file cannot make every row enormous.
    static constexpr int MaxColumns = 256;
    static constexpr int EditedColumn = 1;
    static constexpr int HoursColumn = 2;

    // A fresh table: the headings, and each row's column 0 set to its day ("mmmm d").
    explicit TimeYearTable(int year = 2000);

    static QString fileName(int year); // "2011-time.txt"
    // Reads the lines of a table file. Missing rows start fresh, short rows are widened,
    // lines after the last day are kept as they are; what had to be mended is described
    // in problems.
    static TimeYearTable fromLines(int year, const QStringList& lines, QStringList* problems = nullptr);
    QStringList toLines() const;

    int year() const { return m_year; }
    int width() const { return m_width; }
    QString cell(int row, int column) const;
    // Out-of-range rows are ignored; a column beyond the width widens the table.
    void setCell(int row, int column, const QString& text);

    static int rowOf(const QDate& day) { return day.dayOfYear(); }
    bool isMarked(int row, int slot) const;
    void setMarked(int row, int slot, bool marked);
    // The day's hours when column 2 holds a usable number: finite, 0 to 24. Blank cells,
    // junk and negative or impossible values count as no hours.
    std::optional<double> hours(int row) const;
    // Writes the total ("0.0") and the day as edited ("mmm d").
    void setTotal(const QDate& day, double hours);

    const QStringList& extraLines() const { return m_extra; }
    bool operator==(const TimeYearTable& other) const = default;

private:
    TimeYearTable(int year, QList<QStringList> rows, int width, QStringList extra);

    int m_year;
    int m_width = Columns;
    QList<QStringList> m_rows;
    QStringList m_extra; // lines after row 366, written back unchanged
};
} // namespace dayloom
