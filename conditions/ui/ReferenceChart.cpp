#include "conditions/ui/ReferenceChart.h"

#include "foundation/FloatFormat.h"
#include "platform/Dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;
using namespace foundation;

namespace conditions {

namespace {
const QColor Blue(204, 231, 255);
const QColor HeadBlue(45, 127, 249);

// A table picture: the first column and the title row shaded.
QPixmap drawTable(const QStringList& header, const QList<QStringList>& rows, int cellWidth)
{
    const int cellHeight = 24;
    QPixmap pixmap(cellWidth * header.size() + 1, cellHeight * (rows.size() + 1) + 1);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    QFont font = p.font();
    font.setPointSize(9);
    for (int r = -1; r < rows.size(); ++r) {
        const QStringList& cells = r < 0 ? header : rows[r];
        for (int c = 0; c < header.size(); ++c) {
            const QRect box(c * cellWidth, (r + 1) * cellHeight, cellWidth, cellHeight);
            if (r < 0)
                p.fillRect(box, HeadBlue);
            else if (c == 0)
                p.fillRect(box, Blue);
            p.setPen(QColor(200, 208, 216));
            p.drawRect(box);
            font.setBold(r < 0 || c == 0);
            p.setFont(font);
            p.setPen(r < 0 ? Qt::white : QColor(31, 41, 51));
            p.drawText(box, Qt::AlignCenter, cells.value(c));
        }
    }
    return pixmap;
}

QPixmap salinityPicture()
{
    // Readings of a hydrometer calibrated at 77 F for the true gravity in the first column:
    // warmer water is lighter, so the float sinks deeper and reads low.
    QStringList header{QStringLiteral("True S.G.")};
    const QList<int> temperatures{68, 70, 72, 74, 76, 78, 80, 82, 84};
    for (int f : temperatures)
        header.append(QStringLiteral("%1\u00B0F").arg(f));
    QList<QStringList> rows;
    for (int i = 0; i <= 10; ++i) {
        const double sg = 1.018 + i * 0.001;
        QStringList row{FloatFormat::formatLocale(QStringLiteral("0.000"), sg)};
        for (int f : temperatures) {
            const double celsius = (f - 32) / 1.8;
            row.append(FloatFormat::formatLocale(QStringLiteral("0.0000"), sg - 0.00027 * (celsius - 25)));
        }
        rows.append(row);
    }
    return drawTable(header, rows, 68);
}

QPixmap alkalinityPicture()
{
    const QStringList header{QStringLiteral("From \\ To"), QStringLiteral("dKH"), QStringLiteral("mEq/L"),
                             QStringLiteral("ppm CaCO3")};
    const QList<QStringList> rows{
        {QStringLiteral("dKH"), QStringLiteral("1"), QStringLiteral("0.36"), QStringLiteral("17.9")},
        {QStringLiteral("mEq/L"), QStringLiteral("2.8"), QStringLiteral("1"), QStringLiteral("50")},
        {QStringLiteral("ppm CaCO3"), QStringLiteral("0.056"), QStringLiteral("0.02"), QStringLiteral("1")}};
    return drawTable(header, rows, 96);
}
} // namespace

ReferenceChart::ReferenceChart(const QString& name, QWidget* parent) : QDialog(parent)
{
    const bool salinity = name == QStringLiteral("Salinity Chart");
    setObjectName(salinity ? QStringLiteral("frmSalinityChart") : QStringLiteral("frmAlkalinity"));
    setWindowTitle(name);
    setStyleSheet(QStringLiteral("QDialog { background: #FFFFFF; }"));
    auto* column = new QVBoxLayout(this);
    m_picture = salinity ? salinityPicture() : alkalinityPicture();
    auto* picture = new QLabel(this);
    picture->setPixmap(m_picture);
    column->addWidget(picture);
    const QStringList steps =
        salinity ? QStringList{QStringLiteral("1. Locate the colum with your aquarium temperature in the white chart"),
                               QStringLiteral("2. Locate the row that matches your hydrometer reading in the white "
                                              "chart"),
                               QStringLiteral("3. Read the true salinity in the blue column on the same row. "),
                               QString(), QStringLiteral("* Chart is based on hydrometers calibrated to  77 Fareheit")}
                 : QStringList{QStringLiteral("1. In the blue column locate the row with the starting units (read "
                                              "from test kit)"),
                               QStringLiteral("2. Locate the colum with the ending units and read the value on the "
                                              "same row"),
                               QStringLiteral("3. Read the intersecting value of row and colum. "),
                               QStringLiteral("4. Multiply the starting value by the intersecting value")};
    auto* text = new QLabel(steps.join(u'\n'), this);
    text->setObjectName(QStringLiteral("lblInstructions"));
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* print = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    connect(print, &QPushButton::clicked, this, &ReferenceChart::PrintClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

void ReferenceChart::show(const QString& name, QWidget* parent)
{
    ReferenceChart chart(name, parent);
    Dialogs::instance().runModal(chart);
}

void ReferenceChart::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs::instance().choosePrinter(printer))
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const double sx = double(printer.logicalDpiX()) / logicalDpiX();
    const double sy = double(printer.logicalDpiY()) / logicalDpiY();
    painter.scale(sx, sy);
    painter.drawPixmap(0, 0, m_picture);
    painter.end();
}

} // namespace conditions
