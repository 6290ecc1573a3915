/*
 * Builds the agenda page: a title, a vertical slider with a day count, and three read-only item
 * columns in a splitter. refresh rebuilds the lists from the calendar folder for the slider's
 * window and puts their texts into each column's ItemEdit. Every command that writes day files
 * first has the host save its open day pages. Afterwards it refreshes and has the host reload
 * those pages, so the pages and the files stay in step. The checked state shown in the gutter
 * comes from which column a line is in.
 */
#include "planner/ui/AgendaPage.h"

#include "foundation/Clock.h"
#include "planner/core/PlannerLog.h"
#include "planner/ui/DayPageHost.h"
#include "planner/ui/ItemEdit.h"
#include "planner/ui/ListMailer.h"
#include "planner/ui/PlannerIcons.h"
#include "planner/ui/TPagePrinter.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace {
// The columns are added in this order. The name, title and edit arrays are indexed by int(list),
// not by position here.
const Agenda::List AllLists[3] = {Agenda::List::Completed, Agenda::List::Upcoming, Agenda::List::PastDue};
const char* const ListObjectNames[3] = {"completedList", "upcomingList", "pastDueList"};
} // namespace

AgendaPage::AgendaPage(DayPageHost* host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("agendaPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("agendaTitle"));
    QFont big = m_title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_title->setFont(big);
    m_title->setStyleSheet(QStringLiteral("color: #2f4858;"));
    layout->addWidget(m_title);

    auto* row = new QHBoxLayout;
    auto* side = new QVBoxLayout;
    m_days = new QLabel(this);
    m_days->setObjectName(QStringLiteral("agendaDays"));
    m_days->setAlignment(Qt::AlignCenter);
    m_days->setMinimumWidth(54);
    m_slider = new QSlider(Qt::Vertical, this);
    m_slider->setObjectName(QStringLiteral("agendaSlider"));
    m_slider->setRange(Agenda::MinSlider, Agenda::MaxSlider);
    // Inverted so the slider's minimum sits at the top.
    m_slider->setInvertedAppearance(true);
    m_slider->setToolTip(tr("How many weeks around today the lists cover"));
    side->addWidget(m_days);
    side->addWidget(m_slider, 1, Qt::AlignHCenter);
    row->addLayout(side);

    m_columns = new QSplitter(Qt::Horizontal, this);
    m_columns->setChildrenCollapsible(false);
    for (Agenda::List list : AllLists) {
        m_columns->addWidget(buildColumn(list));
        m_columns->setStretchFactor(int(list), 1);
    }
    row->addWidget(m_columns, 1);
    layout->addLayout(row, 1);

    // Set once here, because valueChanged only fires on later moves.
    m_days->setText(QString::number(days()) + tr(" days"));
    // Each slider move recomputes the window and rebuilds all three lists from disk.
    connect(m_slider, &QSlider::valueChanged, this, [this] {
        m_days->setText(QString::number(days()) + tr(" days"));
        refresh();
    });
}

QWidget* AgendaPage::buildColumn(Agenda::List list)
{
    const int i = int(list);
    auto* column = new QWidget(m_columns);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    auto* menuButton = new QToolButton(column);
    menuButton->setObjectName(QString::fromLatin1(ListObjectNames[i]) + QStringLiteral("Menu"));
    menuButton->setIcon(PlannerIcons::icon(PlannerIcons::Kind::MoveForward));
    menuButton->setAutoRaise(true);
    menuButton->setToolTip(tr("Email, print or copy this list"));
    m_titles[i] = new QLabel(column);
    m_titles[i]->setObjectName(QString::fromLatin1(ListObjectNames[i]) + QStringLiteral("Title"));
    QFont bold = m_titles[i]->font();
    bold.setBold(true);
    m_titles[i]->setFont(bold);
    m_titles[i]->setMinimumWidth(40);
    // The ignored horizontal policy lets a long title shrink below its text width instead of
    // widening the column; the 40-pixel minimum keeps some of it visible.
    m_titles[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(menuButton);
    head->addWidget(m_titles[i], 1);

    auto* edit = new ItemEdit(column);
    edit->setObjectName(QString::fromLatin1(ListObjectNames[i]));
    edit->setReadOnly(true);
    // The gutter mark follows the column: every line in Completed shows checked, and every line in
    // the other two shows open.
    edit->setMarks(list == Agenda::List::Completed ? ItemEdit::Marks::AllChecked : ItemEdit::Marks::AllOpen);
    m_edits[i] = edit;
    // The gutter reports a line number, and toggleLine looks up the same row in m_lists.
    connect(edit, &ItemEdit::gutterClicked, this, [this, list](int line) { toggleLine(list, line); });

    auto* menu = new QMenu(menuButton);
    menu->addAction(PlannerIcons::icon(PlannerIcons::Kind::Send), tr("Email"), this, [this, list] { emailList(list); });
    menu->addAction(PlannerIcons::icon(PlannerIcons::Kind::Print), tr("Print"), this,
                    [this, list] { printList(list); });
    menu->addAction(tr("Save as PDF…"), this, [this, list] { printList(list, TPagePrinter::Target::Pdf); });
    menu->addSeparator();
    menu->addAction(tr("Select All"), edit, &QPlainTextEdit::selectAll);
    menu->addAction(tr("Copy"), edit, &QPlainTextEdit::copy);
    // The menu opens just beside the cursor rather than under the button.
    connect(menuButton, &QToolButton::clicked, this, [menu] { menu->popup(QCursor::pos() + QPoint(10, 5)); });

    if (list == Agenda::List::PastDue) {
        m_checkAll = new QPushButton(tr("Check All"), column);
        m_checkAll->setObjectName(QStringLiteral("agendaCheckAll"));
        m_deleteAll = new QPushButton(tr("Delete All"), column);
        m_deleteAll->setObjectName(QStringLiteral("agendaDeleteAll"));
        connect(m_checkAll, &QPushButton::clicked, this, &AgendaPage::checkAll);
        connect(m_deleteAll, &QPushButton::clicked, this, &AgendaPage::deleteAll);
        // A row of their own: beside the title they would hide it at most widths.
        auto* actions = new QHBoxLayout;
        actions->setContentsMargins(0, 0, 0, 0);
        actions->addWidget(m_checkAll);
        actions->addWidget(m_deleteAll);
        actions->addStretch();
        layout->addLayout(head);
        layout->addLayout(actions);
        // head is cleared so the shared addLayout below does not add it a second time.
        head = nullptr;
        menu->addSeparator();
        menu->addAction(tr("Check All"), this, &AgendaPage::checkAll);
        menu->addAction(tr("Delete All"), this, &AgendaPage::deleteAll);
    }
    if (head)
        layout->addLayout(head);
    layout->addWidget(edit, 1);
    return column;
}

void AgendaPage::setProject(const QString& entry, const QString& calendarFolder)
{
    m_entry = entry;
    m_folder = calendarFolder;
    // Only the title changes here; the lists stay as they were until refresh is called.
    m_title->setText(entry + QStringLiteral(" Overview"));
}

void AgendaPage::setSliderPosition(int position)
{
    // valueChanged, and with it refresh, fires only when the position actually changes.
    m_slider->setValue(position);
}

int AgendaPage::days() const
{
    return Agenda::windowDays(m_slider->value());
}

QString AgendaPage::listTitle(Agenda::List list) const
{
    // The text last set by refresh; it is empty before the first refresh.
    return m_titles[int(list)]->text();
}

ItemEdit* AgendaPage::edit(Agenda::List list) const
{
    return m_edits[int(list)];
}

void AgendaPage::refresh()
{
    const QDateTime now = Clock::now();
    // Without a calendar folder the lists are emptied rather than read.
    m_lists = m_folder.isEmpty() ? Agenda::Lists{} : Agenda::build(m_folder, now, days());
    for (Agenda::List list : AllLists) {
        const int i = int(list);
        m_titles[i]->setText(Agenda::title(list, now.date(), days()));
        m_titles[i]->setToolTip(m_titles[i]->text());
        // The scroll position is read before setLines replaces the text and restored after, so a
        // refresh after a toggle keeps the view in place.
        const int scroll = m_edits[i]->verticalScrollBar()->value();
        // The items start in one column: the tab stop lies past the widest day prefix.
        const QFontMetrics metrics = m_edits[i]->fontMetrics();
        // A sample date-and-weekday text sets the least tab stop, so the column lines up even when
        // the list is empty. section(u'\t', 0, 0) is the text before the first tab.
        int widest = metrics.horizontalAdvance(QStringLiteral("May-30-2000 We"));
        for (const Agenda::Line& line : m_lists.of(list))
            widest = std::max(widest, metrics.horizontalAdvance(line.text.section(u'\t', 0, 0)));
        // Two space widths of gap follow the widest prefix: with a widest prefix of 90 px and a
        // space of 4 px, the tab stop lies at 98 px.
        m_edits[i]->setTabStopDistance(widest + metrics.horizontalAdvance(u' ') * 2);
        m_edits[i]->setLines(Agenda::texts(m_lists.of(list)));
        m_edits[i]->verticalScrollBar()->setValue(scroll);
    }
}

void AgendaPage::toggleLine(Agenda::List list, int line)
{
    const QList<Agenda::Line>& lines = m_lists.of(list);
    // A click outside the listed lines, such as below the last one, does nothing.
    if (line < 0 || line >= lines.size())
        return;
    // The day pages may hold typing for the same file: it is written first.
    if (!m_host->saveAllDays())
        return;
    const Agenda::Line clicked = lines.at(line);
    // A failed toggle is logged and shown on the status line; the refresh and reload still run.
    if (Agenda::toggle(clicked, list) == Agenda::Toggled::Failed) {
        m_host->log().error(QStringLiteral("agenda.save ") + clicked.file);
        m_host->showStatus(QStringLiteral("not saved: ") + clicked.file);
    }
    // refresh rereads the files, so the toggled item shows in whichever list it now belongs to;
    // the reload brings the day pages up to the file's new state.
    refresh();
    m_host->reloadAllDays();
}

void AgendaPage::afterWrites(const QList<Agenda::Write>& writes)
{
    // Every written file is logged, and the failed ones also go to the status line; one failure
    // does not stop the report of the rest.
    for (const Agenda::Write& w : writes) {
        if (w.ok) {
            m_host->log().info(QStringLiteral("agenda.save ") + w.path);
        } else {
            m_host->log().error(QStringLiteral("agenda.save ") + w.path);
            m_host->showStatus(QStringLiteral("not saved: ") + w.path);
        }
    }
    refresh();
    m_host->reloadAllDays();
}

void AgendaPage::checkAll()
{
    if (m_folder.isEmpty())
        return;
    // The count comes from the past-due list as of the last refresh.
    const QString question = QStringLiteral("Should I mark all ") + QString::number(m_lists.pastDue.size()) +
                             QStringLiteral(" past due items as being completed?");
    // The save runs only after a Yes answer, and a failed save cancels the command.
    if (Dialogs::instance().confirm(QString(), question) != Dialogs::Yes || !m_host->saveAllDays())
        return;
    // The window is taken from today's date and the slider as they stand when the command is
    // confirmed.
    afterWrites(Agenda::checkAll(m_folder, Clock::today(), days()));
}

void AgendaPage::deleteAll()
{
    if (m_folder.isEmpty())
        return;
    const QString question = QStringLiteral("Should I delete the ") + QString::number(m_lists.pastDue.size()) +
                             QStringLiteral(" remaining \"Past Due\" items still on the list?\nCheckmark an item to "
                                            "move it to the completed list. You can then delete the rest. ");
    if (Dialogs::instance().confirm(QString(), question) != Dialogs::Yes || !m_host->saveAllDays())
        return;
    afterWrites(Agenda::deleteAll(m_folder, Clock::today(), days()));
}

void AgendaPage::printList(Agenda::List list, TPagePrinter::Target target)
{
    // For entry Home and a list whose name is Past Due, the title reads 'Home>Past Due'.
    m_host->pagePrinter().printTitled(QStringLiteral("'") + m_entry + u'>' + Agenda::name(list) + u'\'',
                                      Agenda::texts(m_lists.of(list)).join(QStringLiteral("\r\n")), target);
}

void AgendaPage::emailList(Agenda::List list)
{
    // The subject is the entry, a colon, and the column title as last set by refresh.
    m_host->mailer().send(TEmail::Sender::Window, m_entry + QStringLiteral(": ") + listTitle(list),
                          Agenda::texts(m_lists.of(list)).join(QStringLiteral("\r\n")));
}

} // namespace dayloom
