#pragma once

#include "foundation/SaveResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace dayloom {

// The costs ledger of a project: "Item name", "Date", "Debit", "Credit" in row 0, one entry
// per row below. Cells are free text; the balance reads the amounts it can. Stored in the
// project folder as "money.txt" (one row of comma text per line) and exported as
// "money.csv" in the same shape.
class CostsGrid
{
public:
    enum Column
    {
        Name,
        Date,
        Debit,
        Credit,
        Columns
    };
    static constexpr int FreshRows = 100;
    // A damaged or foreign file is read up to these sizes; the rest is left out (and said so).
    static constexpr int MaxRows = 100000;
    static constexpr int MaxColumns = 64;
    // Longer texts are drawn cut to this many characters and "...".
    static constexpr int ShownLength = 37;

    static const QStringList& headings();
    static QString fileName() { return QStringLiteral("money.txt"); }
    static QString exportName() { return QStringLiteral("money.csv"); }
    // "mmm d, yyyy" with English month names, as the entries store it.
    static QString dateText(const QDate& day);
    static QString shownText(const QString& cell);

    CostsGrid() { reset(); }

    // FreshRows empty rows under the headings.
    void reset();
    struct Loaded
    {
        bool ok = true;
        QString problem; // what was left out or could not be read
    };
    // Reads path into the grid (the headings are written over row 0 afterwards); a missing
    // file leaves the fresh grid.
    Loaded load(const QString& path);
    foundation::SaveResult save(const QString& path) const;

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_width; }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    const QList<QStringList>& rows() const { return m_rows; }
    QStringList lines() const;

    // An entry ("...", day, "$0.00") inserted at row (at least 1); rows below move down.
    void insertRecord(int row, const QDate& day);
    // Deletes row (never row 0) and returns the row to select: the one above, at least 1.
    // Returns -1 when nothing was deleted.
    int deleteRow(int row);
    void clearRow(int row);

    struct Balance
    {
        double credits = 0;
        double debits = 0;
        QString caption; // "Credits: $20.00 Debits: $11.25 Balance: $8.75"
    };
    Balance balance() const;
    // The amount a cell counts for: "$" removed and trimmed, a number of at least 0, else 0.
    static double amount(const QString& cell);

private:
    QList<QStringList> m_rows;
    int m_width = Columns;
};

} // namespace dayloom
