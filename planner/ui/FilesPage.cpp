/*
 * Lists the entries of one collect folder and runs file commands on them. setRoot must come first:
 * while the root is empty every command returns early and the list stays empty. Each command that
 * changes the folder ends with refresh, which rebuilds the list and keeps the focused name current
 * where it still exists. Failures go to the host's status line, a dialog or the host log,
 * depending on the command.
 */
#include "planner/ui/FilesPage.h"

#include "planner/core/CollectFolder.h"
#include "planner/core/PlannerLog.h"
#include "planner/ui/DayPageHost.h"
#include "planner/ui/PlannerStyle.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

using namespace platform;

namespace dayloom {

FilesPage::FilesPage(DayPageHost* host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("filesPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    m_heading = PlannerStyle::pageHeading(QStringLiteral("filesHeading"), this);
    layout->addWidget(m_heading);
    m_links = new QLabel(this);
    m_links->setObjectName(QStringLiteral("filesLinks"));
    m_links->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Only "refresh" is handled by name; any other link, "open" and "Documents" included, opens
    // the collect folder.
    connect(m_links, &QLabel::linkActivated, this, [this](const QString& link) {
        if (link == QLatin1String("refresh"))
            refresh();
        else
            openCollectFolder();
    });
    layout->addWidget(m_links);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("fileList"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setIconSize(QSize(20, 20));
    layout->addWidget(m_list, 1);
    auto* hint = new QLabel(tr("Drop files on the window to copy them here."), this);
    hint->setStyleSheet(QStringLiteral("color: #6b7b8a;"));
    layout->addWidget(hint);

    m_menu = new QMenu(this);
    // This opens the project folder, the parent of the root, not the collect folder itself.
    m_menu->addAction(tr("Open This Folder"), this, [this] {
        if (!m_projectFolder.isEmpty())
            Shell::openPath(m_projectFolder);
    });
    m_menu->addAction(tr("New Text File"), this, &FilesPage::newTextFile);
    m_menu->addAction(tr("Rename"), this, &FilesPage::renameFocused);
    // The list's keys, shown in its menu: they work while the list has the focus.
    const auto listKey = [this](QAction* action, QKeySequence::StandardKey key) {
        action->setShortcuts(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        m_list->addAction(action);
    };
    listKey(m_menu->addAction(tr("Refresh"), this, &FilesPage::refresh), QKeySequence::Refresh);
    listKey(m_menu->addAction(tr("Delete"), this, &FilesPage::deleteFocused), QKeySequence::Delete);
    connect(m_list, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_list->viewport()->mapToGlobal(at)); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &FilesPage::openFocused);
}

void FilesPage::setRoot(const QString& entry, const QString& projectFolder, const QString& collectFolder)
{
    m_projectFolder = projectFolder;
    m_root = collectFolder;
    // mkpath also creates missing parents; an empty collect folder means no project, so nothing is
    // made.
    if (!m_root.isEmpty())
        QDir().mkpath(m_root);
    m_heading->setText(entry + QStringLiteral(" Files"));
    // The label renders rich text, so the entry name is HTML-escaped here, while the heading takes
    // it as plain text.
    m_links->setText(QStringLiteral("<a href=\"open\">open</a> &nbsp; <a href=\"Documents\">Documents/") +
                     entry.toHtmlEscaped() + QStringLiteral("/</a> &nbsp; <a href=\"refresh\">refresh</a>"));
    refresh();
}

void FilesPage::refresh()
{
    // The name is read before clear, so the same entry is current again after the reload; if it
    // has vanished, no item is current.
    const QString keep = focusedName();
    m_list->clear();
    if (m_root.isEmpty())
        return;
    const QFileInfoList entries =
        QDir(m_root).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                   QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    // Created on the first call and then shared by every page and call.
    static const QFileIconProvider icons;
    for (const QFileInfo& info : entries) {
        auto* item = new QListWidgetItem(icons.icon(info), info.fileName(), m_list);
        // UserRole holds whether the entry is a folder; openFocused reads it to leave folders
        // alone.
        item->setData(Qt::UserRole, info.isDir());
        if (info.fileName() == keep)
            m_list->setCurrentItem(item);
    }
}

QString FilesPage::focusedName() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

void FilesPage::newTextFile()
{
    if (m_root.isEmpty())
        return;
    const CollectFolder::Result made = CollectFolder::newTextFile(m_root);
    // A failure without a message stays silent; a failure with one goes to the status line, not a
    // dialog.
    if (!made.ok && !made.message.isEmpty())
        m_host->showStatus(made.message);
    refresh();
}

void FilesPage::renameFocused()
{
    const QString name = focusedName();
    if (m_root.isEmpty() || CollectFolder::isExcluded(name))
        return;
    QString answer = name;
    // The input starts with the old name; cancelling leaves the file as it was.
    if (!Dialogs::instance().textInput(QStringLiteral("Enter new name"), QStringLiteral("new name"), answer))
        return;
    const CollectFolder::Result renamed = CollectFolder::rename(m_root, name, answer);
    if (!renamed.ok && !renamed.message.isEmpty()) {
        Dialogs::instance().error(renamed.message);
        return;
    }
    refresh();
    // The name kept by refresh is the old one, so the renamed entry is selected here by its exact
    // new name.
    const QList<QListWidgetItem*> found = m_list->findItems(answer, Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.first());
}

void FilesPage::deleteFocused()
{
    const QString name = focusedName();
    if (m_root.isEmpty() || CollectFolder::isExcluded(name))
        return;
    // Any answer but Yes leaves the file where it is.
    if (Dialogs::instance().question(QString(), QStringLiteral("Move '") + name + QStringLiteral("' to the trash?")) !=
        Dialogs::Yes)
        return;
    const CollectFolder::Result moved = CollectFolder::moveToTrash(m_root, name);
    if (!moved.ok) {
        if (!moved.message.isEmpty())
            Dialogs::instance().error(moved.message);
        return;
    }
    m_host->log().info(QStringLiteral("moved to the trash ") + moved.path);
    refresh();
}

void FilesPage::openFocused()
{
    const QListWidgetItem* item = m_list->currentItem();
    // Folders are not opened from the list; a missing current item or root also does nothing.
    if (!item || item->data(Qt::UserRole).toBool() || m_root.isEmpty())
        return;
    Shell::openPath(m_root + item->text());
}

void FilesPage::openCollectFolder()
{
    if (m_root.isEmpty())
        return;
    // Made again in case the folder was removed after setRoot.
    QDir().mkpath(m_root);
    Shell::openPath(m_root);
}

int FilesPage::dropFiles(const QStringList& paths)
{
    if (m_root.isEmpty()) {
        Dialogs::instance().info(tr("Select a project first: dropped files go to its collect folder."));
        return 0;
    }
    int copied = 0;
    QStringList problems;
    // Each path is tried on its own, so one failure does not stop the rest. With three paths of
    // which one fails, two are copied, 2 is returned, and one error dialog lists the one message.
    for (const QString& path : paths) {
        const CollectFolder::Result result = CollectFolder::copyDropped(path, m_root);
        if (result.ok) {
            ++copied;
            m_host->log().info(QStringLiteral("copied ") + path + QStringLiteral(" to ") + result.path);
        } else {
            problems.append(result.message);
            m_host->log().error(result.message);
        }
    }
    refresh();
    if (!problems.isEmpty())
        Dialogs::instance().error(problems.join(u'\n'));
    return copied;
}

} // namespace dayloom
