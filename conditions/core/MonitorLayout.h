#pragma once

namespace conditions {

// Sizes of the readings window's parts, from the size the host last gave it.
struct MonitorLayout
{
    int MainPageHeight = 0;
    int ColumnWidth = 0;
    int UnitPageWidth = 0;
    int BottomPanelWidth = 0;
    int CentreWidth = 0;

    // height and width as stored by the view (host height - 5, host width - 10).
    static MonitorLayout compute(int height, int width);
};

} // namespace conditions
