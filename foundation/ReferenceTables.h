#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {

// The two reference charts that sit beside the salinity and alkalinity converters, with
// the steps that explain how to read them.
namespace ReferenceTables {
struct Table
{
    QStringList header;
    QList<QStringList> rows; // first column shaded as the row heading
};

// Hydrometer readings at several temperatures for each true specific gravity.
Table salinity();
QStringList salinitySteps();
// The factor from the row's unit to the column's.
Table alkalinity();
QStringList alkalinitySteps();
} // namespace ReferenceTables

} // namespace foundation
