/*
 * Builds the two reference charts as rows of display text, each with the numbered steps that
 * explain it. The salinity chart is computed: each true specific gravity from 1.018 to 1.028 gets
 * one expected hydrometer reading per listed Fahrenheit temperature. The alkalinity chart is a
 * fixed grid of unit conversion factors.
 */
#include "foundation/ReferenceTables.h"

#include "foundation/FloatFormat.h"

namespace foundation {

namespace ReferenceTables {
Table salinity()
{
    // Readings of a hydrometer calibrated at 77 F for the true gravity in the first column:
    // warmer water is lighter, so the float sinks deeper and reads low.
    Table t;
    t.header.append(QStringLiteral("True S.G."));
    // Nine temperatures, so with the leading gravity column every row and the header have ten
    // cells.
    const QList<int> temperatures{68, 70, 72, 74, 76, 78, 80, 82, 84};
    for (int f : temperatures)
        t.header.append(QStringLiteral("%1\u00B0F").arg(f));
    // Inclusive bound, so eleven rows, for gravities 1.018 through 1.028 in steps of 0.001.
    for (int i = 0; i <= 10; ++i) {
        const double sg = 1.018 + i * 0.001;
        QStringList row{FloatFormat::formatLocale(QStringLiteral("0.000"), sg)};
        for (int f : temperatures) {
            const double celsius = (f - 32) / 1.8;
            // The reading shifts by 0.00027 per degree Celsius away from 25 C (77 F), where the
            // correction is zero. For 68 F the temperature is 20 C, so gravity 1.018 becomes 1.018
            // - 0.00027 * (20 - 25) = 1.01935 before four-decimal formatting.
            row.append(FloatFormat::formatLocale(QStringLiteral("0.0000"), sg - 0.00027 * (celsius - 25)));
        }
        t.rows.append(row);
    }
    return t;
}

QStringList salinitySteps()
{
    // The empty QString is a blank entry that separates the steps from the footnote.
    return {QStringLiteral("1. Locate the colum with your aquarium temperature in the white chart"),
            QStringLiteral("2. Locate the row that matches your hydrometer reading in the white chart"),
            QStringLiteral("3. Read the true salinity in the blue column on the same row. "), QString(),
            QStringLiteral("* Chart is based on hydrometers calibrated to  77 Fareheit")};
}

Table alkalinity()
{
    // Brace-initialises Table: the first list is the header and the second holds the rows. Each
    // row converts from its first cell's unit to the column's unit. For example, 3 dKH is 3 * 17.9
    // = 53.7 ppm CaCO3.
    return {{QStringLiteral("From \\ To"), QStringLiteral("dKH"), QStringLiteral("mEq/L"), QStringLiteral("ppm CaCO3")},
            {{QStringLiteral("dKH"), QStringLiteral("1"), QStringLiteral("0.36"), QStringLiteral("17.9")},
             {QStringLiteral("mEq/L"), QStringLiteral("2.8"), QStringLiteral("1"), QStringLiteral("50")},
             {QStringLiteral("ppm CaCO3"), QStringLiteral("0.056"), QStringLiteral("0.02"), QStringLiteral("1")}}};
}

QStringList alkalinitySteps()
{
    return {QStringLiteral("1. In the blue column locate the row with the starting units (read from test kit)"),
            QStringLiteral("2. Locate the colum with the ending units and read the value on the same row"),
            QStringLiteral("3. Read the intersecting value of row and colum. "),
            QStringLiteral("4. Multiply the starting value by the intersecting value")};
}
} // namespace ReferenceTables

} // namespace foundation
