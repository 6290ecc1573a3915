/*
 * Shows one of two reference tables as a rendered picture, with step-by-step text under it, in a
 * dialog that can also print that picture or save it as a PDF. The constructor chooses the table,
 * the picture and the steps from the name it is given. show() runs one chart modally on the stack.
 * Both output buttons go through printTo, which draws the stored pixmap scaled to the printer's
 * resolution.
 */
#include "conditions/ui/ReferenceChart.h"

#include "foundation/FloatFormat.h"
#include "foundation/ReferenceTables.h"
#include "platform/Dialogs.h"
#include "platform/TablePicture.h"
#include "platform/ui/PrintTarget.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;
using namespace foundation;
using namespace platform;

namespace conditions {

ReferenceChart::ReferenceChart(const QString& name, QWidget* parent) : QDialog(parent)
{
    // Only the exact name "Salinity Chart" selects salinity; any other name, including an empty
    // one, gives the alkalinity chart.
    const bool salinity = name == QStringLiteral("Salinity Chart");
    setObjectName(salinity ? QStringLiteral("frmSalinityChart") : QStringLiteral("frmAlkalinity"));
    setWindowTitle(name);
    setStyleSheet(
        QStringLiteral("QDialog { background: #FFFFFF; } QDialog QLabel, QDialog QCheckBox { color: #1F3A4D; }"));
    auto* column = new QVBoxLayout(this);
    const ReferenceTables::Table table = salinity ? ReferenceTables::salinity() : ReferenceTables::alkalinity();
    // The picture is kept in m_picture so that printing draws exactly what the window shows
    // instead of building the table again.
    m_picture = tablePicture(table.header, table.rows, salinity ? 68 : 96);
    auto* picture = new QLabel(this);
    picture->setPixmap(m_picture);
    column->addWidget(picture);
    const QStringList steps = salinity ? ReferenceTables::salinitySteps() : ReferenceTables::alkalinitySteps();
    auto* text = new QLabel(steps.join(u'\n'), this);
    text->setObjectName(QStringLiteral("lblInstructions"));
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* print = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    connect(print, &QPushButton::clicked, this, &ReferenceChart::PrintClick);
    QPushButton* pdf = buttons->addButton(QStringLiteral("Save as PDF…"), QDialogButtonBox::ActionRole);
    // PrintTarget::Pdf passes through printTo's int parameter, which turns it back into a Kind.
    connect(pdf, &QPushButton::clicked, this, [this] { printTo(PrintTarget::Pdf); });
    // Close has the reject role, so it ends the modal run started in show().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

void ReferenceChart::show(const QString& name, QWidget* parent)
{
    // The chart lives on the stack and is destroyed as soon as runModal returns.
    ReferenceChart chart(name, parent);
    Dialogs::instance().runModal(chart);
}

void ReferenceChart::PrintClick()
{
    printTo(PrintTarget::Printer);
}

void ReferenceChart::printTo(int kind)
{
    QPrinter printer(QPrinter::HighResolution);
    // When choose reports false, the method returns before anything is painted.
    if (!PrintTarget::choose(printer, PrintTarget::Kind(kind), windowTitle()))
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The pixmap is in screen pixels, so scaling by the ratio of printer DPI to widget DPI keeps
    // its physical size. Example: at 1200 printer DPI and 96 screen DPI the factor is 12.5, so a
    // 500-pixel-wide picture spans 6250 dots, about 5.2 inches on both.
    const double sx = double(printer.logicalDpiX()) / logicalDpiX();
    const double sy = double(printer.logicalDpiY()) / logicalDpiY();
    painter.scale(sx, sy);
    painter.drawPixmap(0, 0, m_picture);
    // end() finishes the page and completes the output to the printer or the file.
    painter.end();
}

} // namespace conditions
