/*
 * Shows tanks as bold root items with the pages offered by plug-ins as children, in a read-only
 * tree that is always expanded. `setTanks` rebuilds everything from scratch: it tags each item
 * with its plug-in index under PluginRole (-1 for tank roots), expands the tree, and then styles
 * every item. `itemAtPosition` and `pluginOf` let callers translate between a flat position, an
 * item and a plug-in index.
 */
#include "host/ui/TankTree.h"

#include "platform/ui/Tones.h"

#include <QHeaderView>

namespace tidewell {

namespace {
// Windows colour numbers keep blue in the high byte.
QColor windowsColour(unsigned value)
{
    // For example, 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The colours are chosen for a light tree; a dark palette gets them mirrored to stay readable.
void styleItem(QTreeWidgetItem* item, const QPalette& palette)
{
    QFont font = item->font(0);
    // Root items are recognised by having no parent. The root captioned "All" is drawn in red and
    // every other root in the shared tank colour.
    if (!item->parent()) {
        font.setBold(true);
        item->setForeground(0, platform::Tones::onWindow(palette, item->text(0) == QLatin1String("All")
                                                                      ? QColor(Qt::red)
                                                                      : windowsColour(4605775)));
    } else if (item->childCount() > 0) {
        font.setBold(true);
        font.setUnderline(true);
        item->setForeground(0, platform::Tones::onWindow(palette, windowsColour(7091712)));
    }
    item->setFont(0, font);
}
} // namespace

TankTree::TankTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tv2"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(19, 19));
    setIndentation(18);
    // The tree takes the desktop's base colour (white on a light desktop) and its text colour.
    const QString selected = platform::Tones::isDark(palette())
                                 ? QStringLiteral("background: palette(highlight); color: palette(highlighted-text);")
                                 : QStringLiteral("background: #E6F2FF; color: black;");
    setStyleSheet(QStringLiteral("QTreeWidget { border: none; background: palette(base); }"
                                 "QTreeWidget::item { padding: 2px 0; }"
                                 "QTreeWidget::item:selected { %1 }")
                      .arg(selected));
}

void TankTree::setTanks(const QList<TreeTank>& tanks, const QIcon& tankIcon)
{
    // `clear()` deletes the old items, so any item pointers a caller kept from a previous call
    // stop being valid.
    clear();
    for (const TreeTank& tank : tanks) {
        auto* root = new QTreeWidgetItem(this, QStringList{tank.name});
        root->setIcon(0, tankIcon);
        root->setData(0, PluginRole, -1);
        for (const TreePage& page : tank.pages) {
            auto* child = new QTreeWidgetItem(root, QStringList{page.text});
            child->setIcon(0, page.icon);
            child->setData(0, PluginRole, page.plugin);
        }
    }
    expandAll();
    // Styling runs after the tree is built, because `styleItem` depends on each item's parent and
    // child count.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        styleItem(*it, palette());
}

QTreeWidgetItem* TankTree::itemAtPosition(int position) const
{
    int n = 0;
    // The iterator walks the items in pre-order. With two tanks of three pages each, positions 0–3
    // are the first tank and its pages, and position 4 is the second tank's root. A negative or
    // too-large position returns nullptr. The `const_cast` is needed only because the iterator's
    // constructor takes a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<TankTree*>(this)); *it; ++it, ++n)
        if (n == position)
            return *it;
    return nullptr;
}

int TankTree::pluginOf(const QTreeWidgetItem* item)
{
    // A null item and a tank root both give -1.
    return item ? item->data(0, PluginRole).toInt() : -1;
}

} // namespace tidewell
