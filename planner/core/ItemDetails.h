#pragma once

#include "foundation/SaveResult.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dayloom {

// The steps and the step grid of one item, stored beside the day files under the item's text.
namespace ItemDetails {
inline constexpr int GridColumns = 30;
inline constexpr int GridRows = 100;
using Grid = QList<QStringList>; // rows of cells

// Empty when the item has no usable name (only slashes and blanks, say).
QString stepsPath(const QString& calendarFolder, const QString& item);
QString gridPath(const QString& calendarFolder, const QString& item);
bool hasSteps(const QString& calendarFolder, const QString& item);

QString loadSteps(const QString& path);
// Blank text deletes the file.
foundation::SaveResult saveSteps(const QString& path, const QString& text);

Grid loadGrid(const QString& path); // GridRows x GridColumns, missing cells empty
// A grid whose cells are all blank deletes the file.
foundation::SaveResult saveGrid(const QString& path, const Grid& grid);
} // namespace ItemDetails

} // namespace dayloom
