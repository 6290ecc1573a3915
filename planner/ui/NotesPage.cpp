/*
 * Shows one tab per kind from NoteList::pageKinds. Each Tab holds its kind, its NoteList, a
 * heading and a plain-text edit. load first writes any changed lists, then reads each list from
 * the entry's data folder, or builds a read-only summary. Lists are also written by saveAll and
 * when an edit loses focus. m_loading stops text set by code from marking a list as changed. The
 * last tab gets double-click handling that opens the line under the caret as a link.
 */
#include "planner/ui/NotesPage.h"

#include "planner/core/PlannerLog.h"
#include "planner/core/TodoItem.h"
#include "planner/ui/DayPageHost.h"
#include "planner/ui/PlannerStyle.h"
#include "planner/ui/TPagePrinter.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"
#include "platform/ui/TextEdits.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace dayloom {

struct NotesPage::Tab
{
    // The list is named after its kind.
    explicit Tab(const NoteList::Kind& k) : kind(k), list(k.name) {}
    NoteList::Kind kind;
    NoteList list;
    QLabel* heading = nullptr;
    QPlainTextEdit* edit = nullptr;
};

NotesPage::NotesPage(DayPageHost* host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("notesPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("noteTabs"));
    m_tabs->setDocumentMode(true);
    layout->addWidget(m_tabs);
    for (const NoteList::Kind& kind : NoteList::pageKinds()) {
        // Each Tab is held through unique_ptr, so the raw pointer captured below stays valid as
        // the vector grows.
        auto tab = std::make_unique<Tab>(kind);
        auto* page = new QWidget(m_tabs);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(8, 8, 8, 8);
        tab->heading = PlannerStyle::pageHeading(kind.name + QStringLiteral("Heading"), page);
        auto* subtitle = new QLabel(kind.subtitle, page);
        subtitle->setStyleSheet(QStringLiteral("color: #6b7b8a;"));
        tab->edit = new QPlainTextEdit(page);
        tab->edit->setObjectName(kind.name);
        // Edits stay disabled until load gives them a list.
        tab->edit->setEnabled(false);
        // Watched for FocusOut, which writes the list.
        tab->edit->installEventFilter(this);
        Tab* raw = tab.get();
        // Only user edits mark a list as changed. Text set by load or forget arrives while
        // m_loading is true.
        connect(tab->edit, &QPlainTextEdit::textChanged, this, [this, raw] {
            if (!m_loading)
                raw->list.setDirty(true);
        });
        column->addWidget(tab->heading);
        column->addWidget(subtitle);
        column->addWidget(tab->edit, 1);
        m_tabs->addTab(page, kind.tab);
        m_lists.push_back(std::move(tab));
    }
    // The links list opens the line at the caret on a double click.
    m_lists.back()->edit->viewport()->installEventFilter(this);
}

NotesPage::~NotesPage() = default;

QPlainTextEdit* NotesPage::edit(int tab) const
{
    // at checks the index, so an out-of-range tab throws instead of reading past the vector.
    return m_lists.at(size_t(tab))->edit;
}

const NoteList& NotesPage::list(int tab) const
{
    return m_lists.at(size_t(tab))->list;
}

QString NotesPage::printTitle() const
{
    // For example, entry "Home" on a tab captioned "Links" gives 'Home>Links'.
    return u'\'' + m_entry + u'>' + m_tabs->tabText(m_tabs->currentIndex()) + u'\'';
}

void NotesPage::setHeadings(const QString& entry)
{
    for (const auto& tab : m_lists)
        tab->heading->setText(entry + tab->kind.headingSuffix);
}

void NotesPage::load(const QString& entry, const QString& dataFolder, const QStringList& entries,
                     const QString& documentsDir)
{
    // Saving comes before m_entry and the lists change, so pending edits go to the previous
    // entry's files.
    saveAll();
    m_entry = entry;
    setHeadings(entry);
    const bool summary = entry == QLatin1String("Summary");
    m_loading = true;
    for (const auto& tab : m_lists) {
        // Each list is still loaded for a summary, so its path and any problem follow the data
        // folder.
        const NoteList::Loaded loaded = tab->list.load(dataFolder);
        QString text = loaded.text;
        if (summary)
            text = tab->list.loadSummary(entries, documentsDir);
        tab->edit->setPlainText(text);
        // The problem shows only as placeholder text, visible while the edit is empty.
        tab->edit->setPlaceholderText(loaded.problem);
        // A summary and a file too large to show have nowhere to be written.
        tab->edit->setReadOnly(summary || !loaded.problem.isEmpty());
        tab->edit->setEnabled(true);
        if (!loaded.problem.isEmpty()) {
            m_host->log().error(loaded.problem);
            m_host->showStatus(loaded.problem);
        }
    }
    m_loading = false;
}

bool NotesPage::saveTab(Tab& tab, bool trim)
{
    // An unchanged list, or one with no path (as after forget), counts as written.
    if (!tab.list.isDirty() || tab.list.path().isEmpty())
        return true;
    // Only focus-out saves trim surrounding whitespace. saveAll writes the text as typed.
    const QString text = trim ? tab.edit->toPlainText().trimmed() : tab.edit->toPlainText();
    const SaveResult result = tab.list.save(text);
    if (result.ok()) {
        m_host->log().info(QStringLiteral("memo.save ") + tab.list.path());
        return true;
    }
    // The reason is appended only when one was given.
    m_host->log().error(QStringLiteral("memo.save ") + result.Path +
                        (result.Reason.isEmpty() ? QString() : QStringLiteral(" ") + result.Reason));
    m_host->showStatus(QStringLiteral("not saved: ") + result.Path);
    return false;
}

bool NotesPage::saveAll()
{
    bool ok = true;
    for (const auto& tab : m_lists)
        ok = saveTab(*tab, false) && ok;
    return ok;
}

void NotesPage::forget()
{
    m_loading = true;
    for (const auto& tab : m_lists) {
        // Loading an empty folder resets the list. m_loading keeps the clear below from marking it
        // changed.
        tab->list.load(QString());
        tab->edit->clear();
        tab->edit->setEnabled(false);
    }
    m_loading = false;
}

void NotesPage::clearText()
{
    QPlainTextEdit* current = edit(m_tabs->currentIndex());
    // Read-only or disabled edits, such as a summary or a file with a problem, are left alone.
    if (current->isReadOnly() || !current->isEnabled())
        return;
    if (Dialogs::instance().question(QString(), QStringLiteral("Clear all text?")) == Dialogs::Yes)
        clearUndoably(current);
}

void NotesPage::printCurrent(PrintTarget::Kind target)
{
    m_host->pagePrinter().printTitled(printTitle(), edit(m_tabs->currentIndex())->toPlainText(), target);
}

void NotesPage::openLinkAtCaret()
{
    // Takes the trimmed text of the block holding the caret in the last tab.
    const QString line = m_lists.back()->edit->textCursor().block().text().trimmed();
    if (line.isEmpty())
        return;
    if (TodoItem::isOpenableLink(line))
        Shell::openUrl(line);
    else
        m_host->showStatus(QStringLiteral("Not opened (only http, https and mailto addresses open): ") + line);
}

bool NotesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_lists.back()->edit->viewport()) {
        // Let the edit place the caret first, then open that line.
        const bool handled = QWidget::eventFilter(watched, event);
        QMetaObject::invokeMethod(this, &NotesPage::openLinkAtCaret, Qt::QueuedConnection);
        return handled;
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving a list writes it, except while the first entry of the project list is
        // selected; switching entries and Save All write it then.
        for (const auto& tab : m_lists)
            if (tab->edit == watched && m_host->selectedProjectIndex() != 0)
                saveTab(*tab, true);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dayloom
