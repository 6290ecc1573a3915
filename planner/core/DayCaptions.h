#pragma once

#include <QDate>
#include <QString>

namespace dayloom {

// What the header of a day page shows at a given page width.
struct DayCaptions
{
    bool longNames = true; // "dddd" and "mmmm yyyy", else "ddd" and "mmm yyyy"
    int dayFontSize = 26;  // 0: leave as it is
    int captionFontSize = 9;

    static DayCaptions forWidth(int width);
    QString weekday(const QDate& day) const;
    QString monthYear(const QDate& day) const;
    static QString dayNumber(const QDate& day);
    static QString shortDateText(const QDate& day); // "ddd, mmm d"
    static QString longDateText(const QDate& day);  // "dddd mmmm d"
};

} // namespace dayloom
