/*
 * Lays its parts out in a single box layout that switches between side by side and stacked as the
 * widget is resized. resizeEvent compares the new width with sideBySideWidth and flips the
 * direction. minimumSizeHint reports only the widest part, so a parent can shrink the row below
 * the side-by-side width and make it stack.
 */
#include "conditions/ui/ReflowRow.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace conditions {

ReflowRow::ReflowRow(QWidget* parent) : QWidget(parent), m_row(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    // SetNoConstraint keeps the layout from raising the widget's minimum to the side-by-side
    // width, which would stop it from ever getting narrow enough to stack.
    m_row->setSizeConstraint(QLayout::SetNoConstraint);
}

QSize ReflowRow::minimumSizeHint() const
{
    int widest = 0;
    for (int i = 0; i < m_row->count(); ++i)
        if (!m_row->itemAt(i)->isEmpty())
            widest = std::max(widest, m_row->itemAt(i)->minimumSize().width());
    const QMargins margins = m_row->contentsMargins();
    // The height is the layout's own minimum in its current direction, so it grows once the parts
    // are stacked.
    return {widest + margins.left() + margins.right(), m_row->minimumSize().height()};
}

bool ReflowRow::stacked() const
{
    return m_row->direction() == QBoxLayout::TopToBottom;
}

int ReflowRow::sideBySideWidth() const
{
    int width = 0;
    int parts = 0;
    for (int i = 0; i < m_row->count(); ++i) {
        QLayoutItem* item = m_row->itemAt(i);
        if (item->isEmpty())
            continue;
        width += item->minimumSize().width();
        ++parts;
    }
    const QMargins margins = m_row->contentsMargins();
    // Example: parts 100 and 150 wide, spacing 6, zero margins give 100+150+1*6 = 256. Empty items
    // add neither width nor spacing, and max keeps an empty row at 0.
    return width + std::max(parts - 1, 0) * m_row->spacing() + margins.left() + margins.right();
}

void ReflowRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QBoxLayout::Direction wanted =
        event->size().width() >= sideBySideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_row->direction() != wanted) {
        m_row->setDirection(wanted);
        updateGeometry(); // stacked parts need more height
    }
}

} // namespace conditions
