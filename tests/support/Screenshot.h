#pragma once

#include <QString>

class QImage;
class QWidget;

// Pictures of windows, for a person to look at; no test depends on one. They are taken
// only when the SCREENSHOT_DIR environment variable names a folder:
//   SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=offscreen ctest -R tst_mainwindow
// SCREENSHOT_PALETTE=dark shows them under a dark desktop palette, QT_SCALE_FACTOR=2 at twice
// the size.
class Screenshot
{
public:
    static bool wanted();
    static QString folder();

    // Waits until the widget's picture holds still (a chart's animation, a web page that
    // paints after it loaded), then saves it as PNG under name in the folder. True when
    // saved, or when no pictures are wanted.
    static bool save(QWidget& widget, const QString& name);
    // A picture already taken (of the screen, or of a printed page).
    static bool saveImage(const QImage& picture, const QString& name);
};
