#pragma once

#include <QIcon>
#include <QList>
#include <QTreeWidget>

namespace tidewell {

// One tank of the tree and the pages plug-ins offer under it.
struct TreePage
{
    QString text;
    QIcon icon;
    int plugin = -1; // index in the plug-in manager, -1 for none
};

struct TreeTank
{
    QString name;
    QList<TreePage> pages;
};

// The tank tree (tv2): read-only, always expanded, no root lines, 19-pixel icons,
// drawn in the host's colours.
class TankTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TankTree(QWidget* parent = nullptr);

    void setTanks(const QList<TreeTank>& tanks, const QIcon& tankIcon);
    // The node at an absolute position (0 = first root, counting every expanded node).
    QTreeWidgetItem* itemAtPosition(int position) const;
    static int pluginOf(const QTreeWidgetItem* item);
    static constexpr int PluginRole = Qt::UserRole + 1;
};

} // namespace tidewell
