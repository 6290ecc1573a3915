// Draws the printable record sheets into PNG files: draw_forms <output folder>.
// The shipped pictures under data/install/Data/Forms/ come from this program; run it again
// after changing a sheet (QT_QPA_PLATFORM=offscreen works).

#include "host/core/PrintableForms.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace tidewell;

namespace {
// One table column: its heading and its share of the table width, relative to the sum of all the
// columns' weights.
struct Column
{
    const char* title;
    double weight;
};

// A sheet's content: its title, its columns, the number of blank rows, and a footer line printed
// under the table.
struct Design
{
    const char* title;
    QList<Column> columns;
    int rows;
    const char* footer;
};

const QColor Ink(31, 58, 77);
const QColor Rule(150, 165, 178);
const QColor HeadFill(214, 230, 242);
const QColor Stripe(246, 249, 251);

// Sizes are in pixels, so text size on the image does not depend on the screen's resolution.
QFont font(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A labelled blank to write on: "Tank: ________".
int blank(QPainter& p, int x, int baseline, const QString& label, int lineWidth)
{
    p.setFont(font(12, true));
    p.drawText(x, baseline, label);
    // The line starts 6 pixels after the label; the returned x leaves 16 pixels before the next
    // label.
    const int start = x + p.fontMetrics().horizontalAdvance(label) + 6;
    p.drawLine(start, baseline + 2, start + lineWidth, baseline + 2);
    return start + lineWidth + 16;
}

QImage draw(const Design& d, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int margin = 24;
    const int width = size.width() - 2 * margin;

    // Title with a rule under it.
    p.setPen(Ink);
    p.setFont(font(22, true));
    p.drawText(QRect(margin, margin - 4, width, 30), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(d.title));
    p.setFont(font(10));
    p.drawText(QRect(margin, margin - 4, width, 30), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Tidewell record sheet"));
    p.setPen(QPen(Ink, 2));
    p.drawLine(margin, margin + 30, margin + width, margin + 30);

    // Who and when.
    p.setPen(QPen(Ink, 1));
    const int infoLine = margin + 56;
    int x = blank(p, margin, infoLine, QStringLiteral("Tank:"), width / 3);
    x = blank(p, x, infoLine, QStringLiteral("Month:"), width / 6);
    // The year's line runs to the right margin. Its length is what is left after x, the label's
    // width in the bold 12-pixel font that blank() last set, and the 6-pixel gap.
    blank(p, x, infoLine, QStringLiteral("Year:"), margin + width - x - p.fontMetrics().horizontalAdvance("Year:") - 6);

    // The table fills the space between the header and the footer.
    const int top = infoLine + 18;
    const int headHeight = 34;
    const int footerHeight = 30;
    // Example with margin 24: infoLine is 80 and top is 98. For an image 1000 high, the body is
    // 1000-24-30-98-34 = 814. Eighteen rows give a rowHeight of 45 (integer division), so the
    // table is 34+810 = 844 high and the 4 spare pixels stay below the footer.
    const int bodyHeight = size.height() - margin - footerHeight - top - headHeight;
    const int rowHeight = bodyHeight / d.rows;
    const int tableHeight = headHeight + rowHeight * d.rows;
    double total = 0;
    for (const Column& c : d.columns)
        total += c.weight;
    // edges holds one more entry than there are columns: the left margin, then each column's right
    // edge. The edges are summed in double and only then rounded, so rounding errors do not pile
    // up across columns.
    QList<int> edges{margin};
    double at = margin;
    for (const Column& c : d.columns) {
        at += width * c.weight / total;
        edges.append(int(at + 0.5));
    }
    // Puts the last edge exactly on the right margin, whatever the rounding left.
    edges.last() = margin + width;

    p.fillRect(QRect(margin, top, width, headHeight), HeadFill);
    // Only odd rows are filled, so every second row, starting from the second, is shaded.
    for (int r = 1; r < d.rows; r += 2)
        p.fillRect(QRect(margin, top + headHeight + r * rowHeight, width, rowHeight), Stripe);
    p.setFont(font(11, true));
    for (int c = 0; c < d.columns.size(); ++c) {
        // Each heading is inset 2 pixels on both sides of its column and word-wraps within the
        // 34-pixel head.
        const QRect box(edges[c] + 2, top, edges[c + 1] - edges[c] - 4, headHeight);
        p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(d.columns[c].title));
    }
    p.setPen(QPen(Rule, 1));
    // Only the inner row rules are drawn here; the outer border comes from drawRect below.
    for (int r = 1; r < d.rows; ++r) {
        const int y = top + headHeight + r * rowHeight;
        p.drawLine(margin, y, margin + width, y);
    }
    for (int c = 1; c < d.columns.size(); ++c)
        p.drawLine(edges[c], top, edges[c], top + tableHeight);
    // Drawn last, in 2-pixel ink, so the head rule and the border lie over the thinner grid lines.
    p.setPen(QPen(Ink, 2));
    p.drawLine(margin, top + headHeight, margin + width, top + headHeight);
    p.drawRect(QRect(margin, top, width, tableHeight));

    p.setPen(Ink);
    p.setFont(font(11));
    p.drawText(QRect(margin, top + tableHeight + 4, width, footerHeight - 4), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(d.footer));
    return image;
}

// Any caption not matched below gets the general water record.
Design design(const QString& caption)
{
    // clang-format off
    if (caption == QLatin1String("Temperature"))
        return {"Temperature Record",
                {{"Date", 1.2}, {"Time", 1}, {"°F", 0.8}, {"°C", 0.8}, {"Heater / Chiller", 1.5}, {"Notes", 2.4}},
                18, "Target range: ________ to ________"};
    if (caption == QLatin1String("Salinity"))
        return {"Salinity Record",
                {{"Date", 1.1}, {"Water Temp.", 1}, {"Hydrometer S.G.", 1.2}, {"Corrected S.G.", 1.2},
                 {"ppt", 0.8}, {"Top-off / Change", 1.3}, {"Notes", 1.8}},
                24, "Natural seawater: 35 ppt (S.G. 1.0251). Correct hydrometer readings for temperature."};
    if (caption == QLatin1String("Salinity2"))
        return {"Salinity by Week",
                {{"Week of", 1.3}, {"Mon", 1}, {"Tue", 1}, {"Wed", 1}, {"Thu", 1}, {"Fri", 1}, {"Sat", 1}, {"Sun", 1}},
                10, "Write the corrected S.G. or ppt in each day's box."};
    if (caption == QLatin1String("Alkalinity"))
        return {"Alkalinity Record",
                {{"Date", 1.1}, {"dKH", 0.8}, {"mEq/L", 0.8}, {"ppm", 0.8}, {"Buffer Dosed", 1.4}, {"Amount", 1},
                 {"Notes", 1.8}},
                24, "1 mEq/L = 2.8 dKH = 50 ppm CaCO3"};
    if (caption == QLatin1String("Nitrogen"))
        return {"Nitrogen Record",
                {{"Date", 1.1}, {"Ammonia NH3/NH4", 1.2}, {"Nitrite NO2", 1}, {"Nitrate NO3", 1},
                 {"Water Change", 1.1}, {"Notes", 2}},
                24, "Units used: mg/L (ppm) unless noted."};
    if (caption == QLatin1String("pH"))
        return {"pH Record",
                {{"Date", 1.1}, {"Morning Time", 1}, {"Morning pH", 1}, {"Evening Time", 1}, {"Evening pH", 1},
                 {"Notes", 2.2}},
                24, "Test at the same times each day: pH falls at night and rises with the lights."};
    return {"General Water Record",
            {{"Date", 1.2}, {"Temp.", 0.8}, {"S.G.", 0.8}, {"pH", 0.7}, {"Alk.", 0.7}, {"NH3", 0.7}, {"NO2", 0.7},
             {"NO3", 0.7}, {"Ca", 0.7}},
            18, "Units: ______________________________"};
    // clang-format on
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Exits with status 2 for a missing argument and status 1 when the folder or an image cannot
    // be written.
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_forms <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the output folder along with any missing parent folders.
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    // Each sheet's caption chooses the design, its size sets the image size, and its file name
    // sets the output file inside the folder.
    for (const PrintableForms::Sheet& sheet : PrintableForms::sheets()) {
        if (!draw(design(sheet.caption), sheet.size).save(out.filePath(sheet.file), "PNG"))
            return 1;
    }
    return 0;
}
