#pragma once

#include "conditions/core/ChartData.h"

#include <QImage>

namespace conditions {

// Draws the readings chart off screen with Qt Charts (a QApplication must exist):
// the readings as a red line of width 2, a comparison series in orange, dates "mmm dd"
// on the bottom axis and the title above.
namespace ChartImage {
QImage render(const ChartData& data, int width = 650, int height = 400);
}

} // namespace conditions
