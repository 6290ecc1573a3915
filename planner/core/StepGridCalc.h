#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace dayloom {

// Spreadsheet formulas of the step grid: "=A1*2+SUM(B1:B5)". Cells are named by column
// letters and a row number from 1; + - * / ^, parentheses and SUM, AVG, MIN, MAX, COUNT.
namespace StepGridCalc {
using CellSource = std::function<QString(int row, int column)>; // raw text of a cell

struct CellRef
{
    int row = -1;
    int column = -1;
};
std::optional<CellRef> parseCellName(const QString& name);
QString cellName(int row, int column);

// The value of a raw cell text: a number, a formula, or nothing (text or an error).
std::optional<double> value(const QString& raw, const CellSource& cells);
// What the grid shows: numbers with two decimals, text as typed, "#ERR" for a broken formula.
QString display(const QString& raw, const CellSource& cells);
} // namespace StepGridCalc

} // namespace dayloom
