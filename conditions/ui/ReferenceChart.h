#pragma once

#include <QDialog>
#include <QPixmap>

namespace conditions {

// The two reference charts of the calculator pages: "Salinity Chart" (hydrometer
// temperature correction) and "Alkalinity Chart" (unit conversion factors).
class ReferenceChart : public QDialog
{
    Q_OBJECT

public:
    ReferenceChart(const QString& name, QWidget* parent);

    static void show(const QString& name, QWidget* parent);
    // The chart as drawn in the window.
    const QPixmap& picture() const { return m_picture; }
    void PrintClick();
    // kind: a platform::PrintTarget::Kind.
    void printTo(int kind);

private:
    QPixmap m_picture;
};

} // namespace conditions
