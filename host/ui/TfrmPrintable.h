#pragma once

#include "host/ui/ToolWindow.h"
#include <QImage>
#include <QList>

class QLabel;
class QListWidget;
class QPrinter;
class QStackedWidget;
class QTimer;

namespace tidewell {

// "Printable Forms": blank record sheets, one per parameter, to print and fill in by hand.
class TfrmPrintable : public ToolWindow
{
    Q_OBJECT

public:
    TfrmPrintable(const QString& installDir, QWidget* parent = nullptr);

    // "Print": asks for the printer, then prints the sheet shown.
    void SpeedButton1Click();
    // "Save as PDF…": asks for the file, then writes the sheet shown into it.
    void savePdfClick();
    // Prints the sheet at index on printer; the rectangle it filled, empty when the picture
    // is missing or the printer cannot start.
    QRect printSheet(QPrinter& printer, int index) const;
    int shownSheet() const;

    static void open(const QString& installDir, QWidget* parent);

protected:
    QString paramText(const QString& caption) const override;

private:
    void printShown(bool toPdf);

    QList<QImage> m_pictures;
};

} // namespace tidewell
