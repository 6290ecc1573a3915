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
    // Prints the sheet at index on printer; the rectangle it filled, empty when the picture
    // is missing or the printer cannot start.
    QRect printSheet(QPrinter& printer, int index) const;
    int shownSheet() const;

    static void open(const QString& installDir, QWidget* parent);

protected:
    QString paramText(const QString& caption) const override;

private:
    QList<QImage> m_pictures;
};

} // namespace tidewell
