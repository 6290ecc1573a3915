/*
 * Adds a painted gutter to a plain text editor whose blocks are to-do lines, numbered from 0.
 * ItemGutter is a child widget that hands its painting and clicks to the editor's private
 * paintGutter and lineAt. updateMargins keeps the viewport's left margin and the gutter's geometry
 * equal to gutterWidth, and runs on construction, resize, block-count change and width settings. A
 * DoneHighlighter on the same document styles done text and headers.
 */
#include "planner/ui/ItemEdit.h"

#include "planner/core/DayFile.h"
#include "planner/core/TodoItem.h"
#include "planner/ui/DoneHighlighter.h"
#include "planner/ui/PlannerIcons.h"
#include "platform/Shell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>

using namespace platform;

namespace dayloom {

class ItemGutter : public QWidget
{
public:
    explicit ItemGutter(ItemEdit* edit) : QWidget(edit), m_edit(edit)
    {
        setObjectName(QStringLiteral("gutter"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent* event) override { m_edit->paintGutter(event); }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Only y matters to lineAt. The gutter and the viewport share the same top, so a gutter y
        // is also a viewport y.
        const int line = m_edit->lineAt(QPoint(0, int(event->position().y())));
        if (line >= 0)
            emit m_edit->gutterClicked(line);
    }

private:
    ItemEdit* m_edit;
};

ItemEdit::ItemEdit(QWidget* parent)
    : QPlainTextEdit(parent), m_gutter(new ItemGutter(this)), m_highlighter(new DoneHighlighter(document()))
{
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A scroll (dy not zero) moves the gutter's pixels along with the text; any other update
    // repaints just the matching strip.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy)
            m_gutter->scroll(0, dy);
        else
            m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    });
    // The number column widens with the digit count of the line count, so the margin is recomputed
    // when lines are added or removed.
    connect(this, &QPlainTextEdit::blockCountChanged, this, &ItemEdit::updateMargins);
    updateMargins();
}

QStringList ItemEdit::lines() const
{
    return DayFile::linesOf(toPlainText());
}

void ItemEdit::setLines(const QStringList& lines)
{
    // The flag is raised only around setPlainText, so handlers of the change signals can tell
    // loading from typing through isLoading.
    m_loading = true;
    setPlainText(lines.join(u'\n'));
    m_loading = false;
}

QString ItemEdit::lineText(int line) const
{
    return document()->findBlockByNumber(line).text();
}

void ItemEdit::replaceLine(int line, const QString& text)
{
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    // The cursor selects from the start of the block to its end, so insertText replaces the line's
    // text but keeps its line break; an out-of-range line is ignored.
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(text);
}

int ItemEdit::lineAt(const QPoint& viewportPos) const
{
    // The walk starts at the first visible block; a point below the last line returns -1.
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    while (block.isValid()) {
        const qreal bottom = top + blockBoundingRect(block).height();
        if (viewportPos.y() >= top && viewportPos.y() < bottom)
            return block.blockNumber();
        top = bottom;
        block = block.next();
    }
    return -1;
}

QRect ItemEdit::lineRect(int line) const
{
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? blockBoundingGeometry(block).translated(contentOffset()).toRect() : QRect();
}

void ItemEdit::setShowNumbers(bool show)
{
    m_numbers = show;
    updateMargins();
    m_gutter->update();
}

void ItemEdit::setGutterWidth(int width)
{
    m_gutterWidth = width;
    updateMargins();
}

int ItemEdit::gutterWidth() const
{
    // With numbers on and 120 lines, this adds the width of "120" plus 6 pixels to the box column
    // (22 by default).
    const int numbers = m_numbers ? fontMetrics().horizontalAdvance(QString::number(blockCount())) + 6 : 0;
    return m_gutterWidth + numbers;
}

void ItemEdit::setCrossOut(bool crossOut)
{
    m_highlighter->setCrossOut(crossOut);
}

void ItemEdit::setHeaders(bool headers)
{
    m_headers = headers;
    m_highlighter->setHeaders(headers);
}

void ItemEdit::setMarks(Marks marks)
{
    m_marks = marks;
    m_gutter->update();
}

void ItemEdit::setStepsCheck(std::function<bool(const QString&)> hasSteps)
{
    m_hasSteps = std::move(hasSteps);
    m_gutter->update();
}

void ItemEdit::updateMargins()
{
    setViewportMargins(gutterWidth(), 0, 0, 0);
    const QRect cr = contentsRect();
    m_gutter->setGeometry(cr.left(), cr.top(), gutterWidth(), cr.height());
}

void ItemEdit::resizeEvent(QResizeEvent* event)
{
    // The base class lays out its contents first, so contentsRect is current when the gutter is
    // placed.
    QPlainTextEdit::resizeEvent(event);
    updateMargins();
}

void ItemEdit::paintGutter(QPaintEvent*)
{
    QPainter p(m_gutter);
    p.setRenderHint(QPainter::Antialiasing);
    QColor base = palette().color(QPalette::Base);
    p.fillRect(m_gutter->rect(), base.darker(103));
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    // Boxes and numbers are sized by one font line, so a wrapped line gets them on its first row
    // only.
    const int line = fontMetrics().height();
    const int numberWidth = gutterWidth() - m_gutterWidth;
    while (block.isValid() && top <= m_gutter->height()) {
        const QString text = block.text();
        if (m_numbers) {
            p.setPen(QColor(0xa0, 0xa8, 0xb0));
            p.drawText(QRectF(0, top, numberWidth - 2, line), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(block.blockNumber() + 1));
        }
        const bool header = m_headers && text.startsWith(u'[');
        // Boxes are skipped for blank lines, for lines starting with "[" when headers are on, and
        // for any box column narrower than 16 pixels.
        if (!TodoItem::isBlank(text) && !header && m_gutterWidth >= 16) {
            const qreal side = std::min(12, line - 3);
            // With a 16-pixel font line and the default 22-pixel column, side is 12 and the box
            // starts 4 pixels into the column and 2 below the line's top.
            const QRectF box(numberWidth + (m_gutterWidth - side) / 2 - 1, top + (line - side) / 2, side, side);
            PlannerIcons::paintBox(p, box);
            // AllOpen falls through to unchecked for every line, and the steps picture is drawn
            // only on unchecked lines.
            const bool checked =
                m_marks == Marks::FromText ? TodoItem::isCheckedOnPage(text) : m_marks == Marks::AllChecked;
            if (!checked && m_hasSteps && m_hasSteps(text))
                PlannerIcons::paintSteps(p, box);
            if (checked)
                PlannerIcons::paintCheck(p, box);
        }
        top += blockBoundingRect(block).height();
        block = block.next();
    }
}

QString ItemEdit::linkAt(const QPoint& viewportPos) const
{
    const QTextCursor c = cursorForPosition(viewportPos);
    const QString text = c.block().text();
    const int at = c.positionInBlock();
    // The word is grown from the click point in both directions up to whitespace.
    qsizetype start = at;
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    qsizetype end = at;
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    QString word = text.mid(start, end - start);
    // A leading "//" is dropped, so a link written right after the done mark can still be opened.
    if (word.startsWith(QLatin1String("//")))
        word = word.mid(2);
    return TodoItem::isOpenableLink(word) ? word : QString();
}

void ItemEdit::mousePressEvent(QMouseEvent* event)
{
    // Ctrl+click away from a link falls back to the normal click.
    if (event->modifiers() & Qt::ControlModifier) {
        const QString link = linkAt(event->position().toPoint());
        if (!link.isEmpty()) {
            Shell::openUrl(link.trimmed());
            return;
        }
    }
    QPlainTextEdit::mousePressEvent(event);
}

void ItemEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int line = lineAt(event->position().toPoint());
    // A double-click on a line with text reports the line instead of selecting a word; blank lines
    // and points below the text keep the default behaviour.
    if (line >= 0 && !TodoItem::isBlank(lineText(line))) {
        emit lineDoubleClicked(line);
        return;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

} // namespace dayloom
