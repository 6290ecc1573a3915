/*
 * Shows the project list through a delegate that paints every row at one fixed height. Entries
 * that ProjectList::isCategory accepts are drawn bold near the left edge; all other entries are
 * indented further. A selected row that has visible text gets a rounded highlight with a narrow
 * accent bar. setEntries replaces all rows, and entries returns the row texts in order exactly as
 * stored, untrimmed.
 */
#include "planner/ui/ProjectListView.h"

#include "planner/core/ProjectList.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace dayloom {

namespace {
class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Every row reports 120x26 whatever its text, which fits the setUniformItemSizes call in the
    // constructor.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(120, 26); }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString entry = index.data(Qt::DisplayRole).toString();
        // save and restore keep this row's pen, brush and font from carrying over to the next row
        // painted.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // A blank spacer row gets no highlight even while selected, so selecting one shows no
        // change.
        if (option.state & QStyle::State_Selected && !entry.trimmed().isEmpty()) {
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0xd9, 0xec, 0xf2));
            p->drawRoundedRect(QRectF(option.rect).adjusted(3, 1, -3, -1), 5, 5);
            p->setBrush(QColor(0x1f, 0x6f, 0x8b));
            // The accent bar is 3 px wide and 3 px in from the left, and 4 px short of the row at
            // top and bottom: a 26 px row gives an 18 px bar.
            p->drawRoundedRect(QRectF(option.rect.left() + 3, option.rect.top() + 4, 3, option.rect.height() - 8), 1.5,
                               1.5);
        }
        QFont f = option.font;
        f.setPointSize(11);
        const bool category = ProjectList::isCategory(entry);
        f.setBold(category);
        p->setFont(f);
        p->setPen(category ? QColor(0x33, 0x44, 0x55) : QColor(0x5f, 0x6b, 0x76));
        // Text starts 10 px in for a category and 28 px in for a project, with 6 px kept free on
        // the right.
        const QRect text = option.rect.adjusted(category ? 10 : 28, 0, -6, 0);
        // Names are shown as stored: the "@" is part of a category's name and of its folder.
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, entry.trimmed());
        p->restore();
    }
};
} // namespace

ProjectListView::ProjectListView(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("projectList"));
    setItemDelegate(new EntryDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
}

void ProjectListView::setEntries(const QStringList& entries)
{
    clear();
    addItems(entries);
}

QStringList ProjectListView::entries() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out.append(item(i)->text());
    return out;
}

} // namespace dayloom
