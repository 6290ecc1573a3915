#include "conditions/core/MonitorLayout.h"

#include <algorithm>

namespace conditions {

MonitorLayout MonitorLayout::compute(int height, int width)
{
    MonitorLayout l;
    // Very short and very tall panels fall back to the designed height.
    l.MainPageHeight = (height <= 500 || height >= 1200) ? 462 : height - 15;
    l.MainPageHeight = std::min(l.MainPageHeight, 715);
    l.ColumnWidth = width / 17;
    if (l.ColumnWidth > 54)
        l.ColumnWidth = 55;
    l.UnitPageWidth = 14 * l.ColumnWidth + 10;
    l.BottomPanelWidth = l.UnitPageWidth - 16;
    l.CentreWidth = width - 10;
    return l;
}

} // namespace conditions
