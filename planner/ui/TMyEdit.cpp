/*
 * One day page of a week strip. memo1 is the editable list of the selected project's day file,
 * held by m_doc. memo2 is a read-only roll-up of the other projects' lines for the same date, each
 * group under a "[name]" header. The page also has a header with date captions and a stopwatch, a
 * toolbar and a context menu. redate loads a day and then refreshes settings, colours, captions
 * and the roll-up. Typing marks m_doc dirty and restarts a single-shot autosave, and saveIfDirty
 * writes through m_doc. Commands that touch other files ask the host to save every day page and
 * reload the pages afterwards. The host supplies the config, project entries, documents folder,
 * printer, mailer and log.
 */
#include "planner/ui/TMyEdit.h"

#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "planner/core/DayCaptions.h"
#include "planner/core/DayFile.h"
#include "planner/core/ItemDetails.h"
#include "planner/core/PlannerLog.h"
#include "planner/core/ProjectFolders.h"
#include "planner/core/ProjectList.h"
#include "planner/core/TConfig.h"
#include "planner/core/TodoItem.h"
#include "planner/core/UncheckedMover.h"
#include "planner/core/WrappedList.h"
#include "planner/ui/DayPageHost.h"
#include "planner/ui/ItemEdit.h"
#include "planner/ui/ListMailer.h"
#include "planner/ui/PlannerIcons.h"
#include "planner/ui/TPagePrinter.h"
#include "planner/ui/TfrmAdd.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace {
// Background of Saturday and Sunday pages (dayOfWeek 6 and 7) in applyDayColours.
const QColor Weekend(255, 255, 240);

// Builds the flat 16-pixel icon buttons of the day toolbar.
QToolButton* toolButton(QWidget* parent, PlannerIcons::Kind kind, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setIcon(PlannerIcons::icon(kind));
    b->setIconSize(QSize(16, 16));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}
} // namespace

TMyEdit::TMyEdit(DayPageHost* host, int tag, QWidget* parent) : QFrame(parent), m_host(host), m_doc(tag)
{
    setObjectName(QStringLiteral("day%1").arg(tag));
    // Seven pages share the strip's width: a narrow page cuts its toolbar and captions
    // rather than pushing the window past the screen.
    setMinimumWidth(MinimumWidth);
    setFrameShape(QFrame::NoFrame);
    setProperty("dayPage", true);
    m_memo1 = new ItemEdit(this);
    m_memo1->setObjectName(QStringLiteral("memo1"));
    m_memo2 = new ItemEdit(this);
    m_memo2->setObjectName(QStringLiteral("memo2"));
    // The roll-up is never typed into; a gutter click there edits the other project's file through
    // toggleRollUpLine.
    m_memo2->setReadOnly(true);
    m_memo2->setHeaders(true);

    // The menu is built after the memos because its Cut, Copy and Paste entries target m_memo1,
    // and before the toolbar because the toolbar's "more" button pops up m_menu.
    m_menu = buildMenu();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(buildToolbar());

    // m_rollUp is the splitter's second pane; setRollUpExpanded and cycleRollUp set its height.
    m_rollUp = new QWidget(this);
    auto* rollLayout = new QVBoxLayout(m_rollUp);
    rollLayout->setContentsMargins(0, 0, 0, 0);
    rollLayout->setSpacing(0);
    rollLayout->addWidget(m_memo2);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->addWidget(m_memo1);
    m_splitter->addWidget(m_rollUp);
    // Collapsible children let a pane size of 0 hide the roll-up completely.
    m_splitter->setChildrenCollapsible(true);
    m_splitter->setHandleWidth(3);
    layout->addWidget(m_splitter, 1);
    auto* more = new QPushButton(tr("Show All Categories"), this);
    m_showAll = more;
    more->setObjectName(QStringLiteral("showAllCategories"));
    more->setToolTip(tr("Show All Categories"));
    // Its caption is fitted to the page (fitCaptions), so the layout must not hold it wide.
    more->setMinimumWidth(0);
    more->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    more->setFlat(true);
    more->setCursor(Qt::PointingHandCursor);
    connect(more, &QPushButton::clicked, this, &TMyEdit::cycleRollUp);
    layout->addWidget(more);
    setRollUpExpanded(false);

    m_memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_menu->exec(m_memo1->mapToGlobal(pos)); });
    m_memo1->installEventFilter(this);
    m_memo2->installEventFilter(this);
    m_autosave.setSingleShot(true);
    m_autosave.setInterval(AutosaveDelayMs);
    connect(&m_autosave, &QTimer::timeout, this, &TMyEdit::autosave);
    connect(m_memo1, &QPlainTextEdit::textChanged, this, [this] {
        // Text put in while the editor reports loading, as from setLines in redate, is not an
        // edit: it neither marks the day dirty nor schedules a save. Each real change restarts the
        // single-shot timer, so the save runs AutosaveDelayMs after the last keystroke.
        if (m_memo1->isLoading())
            return;
        m_doc.setDirty(true);
        m_autosave.start();
    });
    connect(m_memo1, &ItemEdit::gutterClicked, this, &TMyEdit::toggleLine);
    connect(m_memo1, &ItemEdit::lineDoubleClicked, this, &TMyEdit::openItem);
    connect(m_memo2, &ItemEdit::gutterClicked, this, &TMyEdit::toggleRollUpLine);
    // Double-clicking a "[name]" header selects that project; mid(1).chopped(1) strips the
    // brackets.
    connect(m_memo2, &ItemEdit::lineDoubleClicked, this, [this](int line) {
        const QString text = m_memo2->lineText(line);
        if (text.startsWith(u'[')) {
            m_host->selectProject(text.mid(1).chopped(1));
            return;
        }
        // On an item line, the loop walks up to the nearest header and opens the item dialog in
        // that project's calendar folder for this page's date. If no entry's display name matches,
        // nothing opens.
        for (int i = line; i >= 0; --i) {
            const QString header = m_memo2->lineText(i);
            if (header.startsWith(u'[')) {
                for (const QString& entry : m_host->projectEntries())
                    if (ProjectList::displayName(entry) == header.mid(1).chopped(1)) {
                        TfrmAdd dialog(ProjectFolders::calendarFolder(m_host->documentsDir(), entry), m_doc.date(),
                                       entry, text, this);
                        Dialogs::instance().runModal(dialog);
                        return;
                    }
                return;
            }
        }
    });
    // The editor calls this for each item to ask whether it has steps stored under this day's
    // folder.
    m_memo1->setStepsCheck([this](const QString& item) { return ItemDetails::hasSteps(m_doc.folder(), item); });
    connect(&m_timer, &QTimer::timeout, this, &TMyEdit::tick);
    // One tick per second, each adding one to m_seconds.
    m_timer.setInterval(1000);
    // Because the toolbar retains its size while hidden, it still takes its space when the page
    // starts without it.
    setToolbarVisible(false);
}

QWidget* TMyEdit::buildHeader()
{
    auto* header = new QWidget(this);
    m_header = header;
    header->setObjectName(QStringLiteral("dayHeader"));
    header->setCursor(Qt::PointingHandCursor);
    header->setToolTip(tr("Click to start or pause the timer, double-click to stop it"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 6, 4, 4);
    row->setSpacing(6);
    m_dayNumber = new QLabel(header);
    m_dayNumber->setObjectName(QStringLiteral("dayNumber"));
    row->addWidget(m_dayNumber);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    m_weekday = new QLabel(header);
    m_weekday->setObjectName(QStringLiteral("weekday"));
    m_monthYear = new QLabel(header);
    m_monthYear->setObjectName(QStringLiteral("monthYear"));
    // The captions are fitted to the page by updateCaptions(); the layout never cuts them.
    for (QLabel* caption : {m_weekday, m_monthYear})
        caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_timerCaption = new QLabel(header);
    m_timerCaption->setObjectName(QStringLiteral("timerCaption"));
    // The caption's visibility is what pauseTimer and stopTimer test to know that a timer is in
    // use.
    m_timerCaption->hide();
    names->addStretch();
    names->addWidget(m_weekday);
    names->addWidget(m_monthYear);
    names->addWidget(m_timerCaption);
    names->addStretch();
    // The captions take the room between the day number and the "+".
    row->addLayout(names, 1);
    m_plus = new QToolButton(header);
    m_plus->setObjectName(QStringLiteral("plus"));
    m_plus->setIcon(PlannerIcons::icon(PlannerIcons::Kind::Plus, QColor(0x1f, 0x6f, 0x8b)));
    m_plus->setToolTip(tr("Item Details / Steps"));
    m_plus->setAutoRaise(true);
    connect(m_plus, &QToolButton::clicked, this, &TMyEdit::newItem);
    row->addWidget(m_plus, 0, Qt::AlignTop);
    // A double-click arrives as a press followed by a double-click event, so startTimer runs first
    // and then stopTimer ends the timing.
    header->installEventFilter(this);
    return header;
}

QMenu* TMyEdit::buildMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(tr("Add Reminder"), this, &TMyEdit::newItem);
    // Edits the item on the caret's line.
    menu->addAction(tr("Edit Reminder"), this, [this] { openItem(m_memo1->textCursor().blockNumber()); });
    // Checkable so it mirrors m_allChecked; redate clears the mark for each newly loaded day.
    m_checkAllAction = menu->addAction(tr("Check All"), this, &TMyEdit::checkAll);
    m_checkAllAction->setCheckable(true);
    menu->addAction(tr("Sort items alphabetically"), this, &TMyEdit::sortItems);
    menu->addAction(tr("Clear"), this, [this] { clearItems(false); });
    menu->addAction(tr("Number lines"), this, &TMyEdit::toggleNumbers);
    QMenu* move = menu->addMenu(PlannerIcons::icon(PlannerIcons::Kind::MoveForward), tr("Move Unchecked"));
    // Each entry pulls unchecked items from that many days back (1, 7, 31, 365). The "from next
    // week" entry reads only the day after this page's date.
    move->addAction(tr("from last day"), this, [this] { pullUnchecked(1); });
    move->addAction(tr("from last week"), this, [this] { pullUnchecked(7); });
    move->addAction(tr("from last month"), this, [this] { pullUnchecked(31); });
    move->addAction(tr("from last year"), this, [this] { pullUnchecked(365); });
    move->addAction(tr("from next week"), this, &TMyEdit::pullFromNextDay);
    move->addSeparator();
    move->addAction(tr("from last 30 days ... all projects"), this, [this] { m_host->moveUncheckedToTodayAsked(); });
    QMenu* timer = menu->addMenu(PlannerIcons::icon(PlannerIcons::Kind::Timer), tr("Timer"));
    timer->addAction(tr("Start"), this, &TMyEdit::startTimer);
    timer->addAction(tr("Stop"), this, &TMyEdit::stopTimer);
    timer->addAction(tr("Pause"), this, &TMyEdit::pauseTimer);
    QMenu* lines = menu->addMenu(PlannerIcons::icon(PlannerIcons::Kind::Clock), tr("Time lines"));
    // Lines per day for 1 hour, 1/2 hour and 15 minute slots. The three actions behave like radio
    // buttons. Unchecking the active one passes 0, which only turns numbering off in addTimeLines.
    const int slotCounts[3] = {24, 48, 96};
    const QString names[3] = {tr("1 hour lines"), tr("1/2 hour lines"), tr("15 minutes lines")};
    for (int i = 0; i < 3; ++i) {
        m_timeLineActions[i] = lines->addAction(names[i]);
        m_timeLineActions[i]->setCheckable(true);
        connect(m_timeLineActions[i], &QAction::triggered, this, [this, i, slotCounts](bool on) {
            for (int k = 0; k < 3; ++k)
                if (k != i)
                    m_timeLineActions[k]->setChecked(false);
            addTimeLines(on ? slotCounts[i] : 0);
        });
    }
    QMenu* print = menu->addMenu(PlannerIcons::icon(PlannerIcons::Kind::Print), tr("Print"));
    print->addAction(tr("Print Category"), this, [this] { this->print(PrintWhat::Category); });
    print->addAction(tr("Print Group"), this, [this] { this->print(PrintWhat::Group); });
    QAction* printDay = print->addAction(tr("Print Day"), this, [this] { this->print(PrintWhat::Day); });
    // Ctrl+P prints the day of the page that has the focus.
    printDay->setShortcuts(QKeySequence::Print);
    // The shortcut lives on the page itself with a widget-with-children context, so only the page
    // holding the focus responds.
    printDay->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(printDay);
    print->addSeparator();
    const auto pdf = PrintTarget::Pdf;
    print->addAction(tr("Save Category as PDF…"), this, [this, pdf] { this->print(PrintWhat::Category, pdf); });
    print->addAction(tr("Save Group as PDF…"), this, [this, pdf] { this->print(PrintWhat::Group, pdf); });
    print->addAction(tr("Save Day as PDF…"), this, [this, pdf] { this->print(PrintWhat::Day, pdf); });
    // Kept so sendTextMessage can disable it while a send is running.
    m_sendAction = menu->addAction(PlannerIcons::icon(PlannerIcons::Kind::Send), tr("Send Text Message"), this,
                                   &TMyEdit::sendTextMessage);
    menu->addAction(PlannerIcons::icon(PlannerIcons::Kind::Folder), tr("Open Data Folder"), this,
                    [this] { Shell::openPath(m_doc.folder()); });
    menu->addSeparator();
    menu->addAction(tr("Cut"), m_memo1, &QPlainTextEdit::cut);
    menu->addAction(tr("Copy"), m_memo1, &QPlainTextEdit::copy);
    menu->addAction(tr("Paste"), m_memo1, &QPlainTextEdit::paste);
    menu->addAction(tr("Select All"), m_memo1, &QPlainTextEdit::selectAll);
    return menu;
}

QWidget* TMyEdit::buildToolbar()
{
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("dayToolbar"));
    // The toolbar keeps its place while hidden: the click that focuses a page must not push
    // the list down, or the second click of a double-click lands on another line.
    QSizePolicy policy = m_toolbar->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_toolbar->setSizePolicy(policy);
    auto* row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(4, 0, 4, 2);
    row->setSpacing(0);
    using K = PlannerIcons::Kind;
    auto* checkAll = toolButton(m_toolbar, K::CheckAll, tr("Check All / Uncheck All"));
    connect(checkAll, &QToolButton::clicked, this, &TMyEdit::checkAll);
    auto* sort = toolButton(m_toolbar, K::Sort, tr("Sort Items"));
    connect(sort, &QToolButton::clicked, this, &TMyEdit::sortItems);
    auto* clear = toolButton(m_toolbar, K::Clear, tr("Clear"));
    connect(clear, &QToolButton::clicked, this, [this] { clearItems(true); });
    auto* numbers = toolButton(m_toolbar, K::Numbers, tr("Number lines"));
    connect(numbers, &QToolButton::clicked, this, &TMyEdit::toggleNumbers);
    auto* more = toolButton(m_toolbar, K::MoveForward, tr("Move Unchecked, Timer, Time lines, Print"));
    more->setMenu(m_menu);
    more->setPopupMode(QToolButton::InstantPopup);
    auto* folder = toolButton(m_toolbar, K::Folder, tr("Open Data Folder"));
    connect(folder, &QToolButton::clicked, this, [this] { Shell::openPath(m_doc.folder()); });
    for (QToolButton* b : {checkAll, sort, clear, numbers, more, folder})
        row->addWidget(b);
    row->addStretch();
    return m_toolbar;
}

void TMyEdit::setToolbarVisible(bool visible)
{
    m_toolbar->setVisible(visible);
}

// Returns true when there is nothing to write. On failure it logs, shows the message as a dialog
// or on the status line, and returns false, so callers such as redate and clearItems stop there.
bool TMyEdit::saveIfDirty(bool tellUser)
{
    if (!m_doc.isDirty())
        return true;
    const QString path = m_doc.filePath();
    // What is written is memo1's lines, not the roll-up.
    const SaveResult saved = m_doc.save(m_memo1->lines());
    if (saved) {
        m_host->log().info(QStringLiteral("e.memo.save ") + path);
        return true;
    }
    m_host->log().error(QStringLiteral("e.memo.save ") + path);
    if (tellUser)
        Dialogs::instance().error(saved.message());
    else
        m_host->showStatus(saved.message());
    return false;
}

void TMyEdit::autosave()
{
    // No dialog while the user types: a failure goes to the log and the status line, the
    // page stays changed, and the next save the user asks for shows the message.
    saveIfDirty(false);
}

// Returns false only when the save before switching fails; the page then keeps its old day and
// text.
bool TMyEdit::redate(const QDate& day, bool saveBeforeSwitch)
{
    if (saveBeforeSwitch && !saveIfDirty())
        return false;
    // A pending autosave was for the text being replaced, so it is cancelled before the new day
    // loads.
    m_autosave.stop();
    // The project is taken anew at each redate; the item dialogs opened from memo1 use it.
    m_project = m_host->selectedProject();
    QStringList lines;
    if (m_doc.load(day, lines) == DayDocument::LoadResult::Unreadable)
        Dialogs::instance().error(QStringLiteral("Could not load: ") + m_doc.filePath());
    m_memo1->setLines(lines);
    m_memo1->setToolTip(m_doc.filePath());
    m_checkAllAction->setChecked(false);
    applySettings();
    applyDayColours();
    updateCaptions();
    rebuildRollUp();
    return true;
}

void TMyEdit::reload()
{
    // A page that was never dated has nothing to reload. Passing false means edits not yet saved
    // are not written first.
    if (m_doc.date().isValid())
        redate(m_doc.date(), false);
}

void TMyEdit::applySettings()
{
    const TConfig& config = m_host->config();
    m_memo1->setCrossOut(config.crossOut);
    m_memo2->setCrossOut(config.crossOut);
    // Numbering follows the config at each load, overriding toggleNumbers until the next redate.
    m_memo1->setShowNumbers(config.enumerate);
}

void TMyEdit::applyDayColours()
{
    const int dow = m_doc.date().dayOfWeek();
    const QColor base = dow >= 6 ? Weekend : QColor(Qt::white);
    for (ItemEdit* memo : {m_memo1, m_memo2}) {
        QPalette pal = memo->palette();
        pal.setColor(QPalette::Base, base);
        // The page is light whatever the desktop's palette, so its text is dark with it.
        pal.setColor(QPalette::Text, QColor(0x1d, 0x26, 0x2d));
        memo->setPalette(pal);
        memo->viewport()->setPalette(pal);
    }
    for (QWidget* w : {static_cast<QWidget*>(this), m_header}) {
        w->setProperty("weekend", dow >= 6);
        w->setProperty("today", m_doc.date() == Clock::today());
        // Unpolish and polish make style-sheet rules on the "weekend" and "today" properties take
        // effect; Qt does not re-read dynamic properties by itself.
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
}

void TMyEdit::updateCaptions()
{
    if (!m_doc.date().isValid())
        return;
    // Every page of a strip takes a seventh of it, so all seven get the same captions.
    const int nominal = parentWidget() ? parentWidget()->width() / 7 : width();
    const DayCaptions c = DayCaptions::forWidth(nominal);
    m_dayNumber->setText(DayCaptions::dayNumber(m_doc.date()));
    m_weekday->setText(c.weekday(m_doc.date()));
    m_monthYear->setText(c.monthYear(m_doc.date()));
    // A dayFontSize of 0 leaves the fonts as they are.
    if (c.dayFontSize > 0) {
        QFont f = m_dayNumber->font();
        f.setPointSize(c.dayFontSize);
        f.setBold(true);
        m_dayNumber->setFont(f);
        QFont small = m_weekday->font();
        small.setPointSize(c.captionFontSize);
        small.setBold(true);
        m_weekday->setFont(small);
        small.setBold(false);
        m_monthYear->setFont(small);
    }
    fitCaptions(c.longNames);
}

void TMyEdit::fitCaptions(bool longNames)
{
    // Room beside the day number: the header's margins and spacing (8 + 4 + 6) and the
    // spacing before the "+" (6) are the layout's.
    const QDate day = m_doc.date();
    // Counted as two digits on every page, so the 9th and the 10th choose alike.
    const QFontMetrics digits(m_dayNumber->font());
    // The width the label would need for a two-digit number: its size hint, minus its current
    // text, plus "00".
    const int number = m_dayNumber->sizeHint().width() - digits.horizontalAdvance(m_dayNumber->text()) +
                       digits.horizontalAdvance(QStringLiteral("00"));
    // For example, a page 140 wide with a 30-pixel number leaves room = 140 - 18 - 30 = 92 for the
    // captions and the "+".
    const int room = width() - 18 - std::max(number, m_dayNumber->sizeHint().width());
    const int plusRoom = m_plus->sizeHint().width() + 6;
    const QFontMetrics bold(m_weekday->font());
    const QFontMetrics plain(m_monthYear->font());
    // Every page of the strip takes the same choice: the widest weekday decides, so the
    // seven headers read alike and "+" never comes and goes from one day to the next.
    const auto widestWeekday = [&](const QString& pattern) {
        int widest = 0;
        for (int d = 0; d < 7; ++d)
            widest = std::max(widest, bold.horizontalAdvance(DateFormat::format(pattern, day.addDays(d))));
        return widest;
    };
    const QString longDay = QStringLiteral("dddd"), shortDay = QStringLiteral("ddd");
    const QString longMonth = QStringLiteral("mmmm yyyy"), shortMonth = QStringLiteral("mmm yyyy");
    // The fields are references to the pattern strings, so the loop can tell the long-weekday
    // choices by address.
    struct Choice
    {
        const QString& weekday;
        const QString& month;
        bool plus;
    };
    const Choice choices[] = {{longDay, longMonth, true},
                              {longDay, shortMonth, true},
                              {shortDay, longMonth, true},
                              {shortDay, shortMonth, true},
                              {shortDay, shortMonth, false}};
    // The fallback when nothing fits is short names without the "+".
    const Choice* chosen = &choices[4];
    for (const Choice& choice : choices) {
        // Without longNames, the two "dddd" choices are skipped and the search starts at short
        // weekdays.
        if (!longNames && &choice.weekday == &longDay)
            continue;
        // The widest weekday of the seven days from this date and the month caption must both fit,
        // plus the "+" and its spacing when that choice keeps it.
        const int need =
            std::max(widestWeekday(choice.weekday), plain.horizontalAdvance(DateFormat::format(choice.month, day))) +
            (choice.plus ? plusRoom : 0);
        if (need <= room) {
            chosen = &choice;
            break;
        }
    }
    m_plus->setVisible(chosen->plus);
    // Narrower still: the short captions end in "..." rather than being cut off, and where
    // not even a letter fits the day number stands alone.
    const int textRoom = std::max(0, room - (chosen->plus ? plusRoom : 0));
    const auto fitted = [textRoom](const QFontMetrics& metrics, const QString& text) {
        const QString elided = metrics.elidedText(text, Qt::ElideRight, textRoom);
        // An elided result under two characters, such as a lone ellipsis, becomes empty, so only
        // the day number shows.
        return elided.size() < 2 ? QString() : elided;
    };
    m_weekday->setText(fitted(bold, DateFormat::format(chosen->weekday, day)));
    m_monthYear->setText(fitted(plain, DateFormat::format(chosen->month, day)));
    const QFontMetrics button(m_showAll->font());
    const int buttonRoom = width() - 8;
    const QString showAll[] = {tr("Show All Categories"), tr("Show All"), tr("All")};
    // The button captions go from longest to shortest; the first that fits in width - 8 wins, and
    // "All" stays when none fits.
    m_showAll->setText(showAll[2]);
    for (const QString& text : showAll)
        if (button.horizontalAdvance(text) <= buttonRoom) {
            m_showAll->setText(text);
            break;
        }
}

void TMyEdit::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    updateCaptions();
    // Only a collapsed roll-up is re-applied, so its pane stays at 0 when the splitter's height
    // changes; an open pane keeps the splitter's own proportions.
    if (m_rollUpState == 0)
        setRollUpExpanded(false);
}

void TMyEdit::rebuildRollUp()
{
    // Only the text of each roll-up line is shown.
    const auto lines = ProjectList::rollUp(m_host->projectEntries(), m_host->selectedProjectIndex(),
                                           m_host->documentsDir(), m_doc.date(), m_doc.filePath());
    QStringList texts;
    for (const auto& l : lines)
        texts.append(l.text);
    m_memo2->setLines(texts);
}

void TMyEdit::setRollUpExpanded(bool expanded)
{
    m_rollUpState = expanded ? 1 : 0;
    const int h = m_splitter->height();
    // For example, a splitter 500 high gives the roll-up 200 and the list 300. The handle is
    // visible only while the roll-up is open.
    const int pane = expanded ? int(h / 2.5) : 0;
    m_splitter->setSizes({h - pane, pane});
    m_splitter->handle(1)->setVisible(expanded);
}

void TMyEdit::cycleRollUp()
{
    // Cycles 0, 1, 2, 0: closed, h/2.5, then three quarters. For a height of 400 the pane is 0,
    // 160, then 300.
    m_rollUpState = (m_rollUpState + 1) % 3;
    const int h = m_splitter->height();
    const int pane = m_rollUpState == 0 ? 0 : m_rollUpState == 1 ? int(h / 2.5) : int(h * 0.75);
    m_splitter->setSizes({h - pane, pane});
    m_splitter->handle(1)->setVisible(m_rollUpState != 0);
}

void TMyEdit::replaceAll(const QStringList& lines)
{
    // A cursor edit keeps the change undoable. The dirty mark is also set directly, because
    // replaceAll must not depend on the textChanged handler.
    QTextCursor c(m_memo1->document());
    c.select(QTextCursor::Document);
    c.insertText(lines.join(u'\n'));
    m_doc.setDirty(true);
}

void TMyEdit::toggleLine(int line)
{
    const QString text = m_memo1->lineText(line);
    // Blank lines have nothing to check off.
    if (TodoItem::isBlank(text))
        return;
    m_memo1->replaceLine(line, TodoItem::toggled(text));
}

void TMyEdit::checkAll()
{
    const QStringList lines = m_memo1->toPlainText().split(u'\n');
    // Each call flips between checking and unchecking every line, then saves all day pages.
    m_allChecked = !m_allChecked;
    replaceAll(m_allChecked ? TodoItem::checkedAll(lines) : TodoItem::uncheckedAll(lines));
    m_checkAllAction->setChecked(m_allChecked);
    m_host->saveAllDays();
}

void TMyEdit::sortItems()
{
    replaceAll(TodoItem::sorted(m_memo1->toPlainText().split(u'\n')));
}

void TMyEdit::clearItems(bool ask)
{
    // The toolbar button asks first; the menu entry clears at once. Either way the empty day is
    // written right away.
    if (ask && Dialogs::instance().question(QString(), QStringLiteral("Clear?"), true) != Dialogs::Yes)
        return;
    replaceAll({});
    saveIfDirty();
}

QString TMyEdit::longDate() const
{
    return DateFormat::format(QStringLiteral("dddd mmmm d"), m_doc.date());
}

QString TMyEdit::printText(PrintWhat what) const
{
    const bool numbered = m_memo1->showNumbers();
    // Day prints every project's text for this date. Category prints this list, trimmed. Group
    // adds the non-empty roll-up lines after a CRLF, never numbered.
    if (what == PrintWhat::Day) {
        const QString all = ProjectList::dayTextOfAll(m_host->projectEntries(), m_host->documentsDir(), m_doc.date());
        return WrappedList::wrap(TextFile::splitLines(all), numbered);
    }
    const QString items = WrappedList::wrap(DayFile::linesOf(m_memo1->toPlainText().trimmed()), numbered);
    if (what == PrintWhat::Category)
        return items;
    QStringList pane;
    for (const QString& line : m_memo2->lines())
        if (!line.trimmed().isEmpty())
            pane.append(line);
    return items + QStringLiteral("\r\n") + WrappedList::wrap(pane, false);
}

void TMyEdit::print(PrintWhat what, PrintTarget::Kind target)
{
    if (!m_doc.date().isValid())
        return;
    m_host->pagePrinter().printCard(longDate(), printText(what), true, TPagePrinter::dayFont(), target);
}

void TMyEdit::sendTextMessage()
{
    // A disabled action means a send from this page is still running.
    if (!m_doc.date().isValid() || !m_sendAction->isEnabled())
        return;
    // The callback may run after the page is gone; the QPointer keeps it from touching a destroyed
    // page, while the wait cursor is still restored.
    QPointer<TMyEdit> self(this);
    const bool started = m_host->mailer().send(TEmail::Sender::DayPage, QStringLiteral("ToDo List :") + longDate(),
                                               printText(PrintWhat::Group), [self](const MailResult& result) {
                                                   QApplication::restoreOverrideCursor();
                                                   if (self)
                                                       self->m_sendAction->setEnabled(true);
                                                   if (result.sent)
                                                       Dialogs::instance().info(QStringLiteral("Message Sent!"));
                                               });
    if (!started)
        return;
    // Until the server answered: one send at a time from this page, and the wait shows.
    m_sendAction->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TMyEdit::toggleNumbers()
{
    m_memo1->setShowNumbers(!m_memo1->showNumbers());
}

void TMyEdit::finishPull(const QString& logTag, const QList<QPair<QString, bool>>& writes)
{
    // Every write is logged under the tag, success or failure. Then all pages reload, so each one
    // shows the items that were moved.
    for (const auto& [path, ok] : writes) {
        if (ok)
            m_host->log().info(logTag + path);
        else
            m_host->log().error(logTag + path);
    }
    m_host->reloadAllDays();
}

void TMyEdit::pullUnchecked(int days)
{
    // Saving first makes the mover read what is on screen; if any page cannot be written, nothing
    // is pulled.
    if (!m_host->saveAllDays())
        return;
    QList<QPair<QString, bool>> writes;
    for (const auto& w :
         UncheckedMover::pull(m_doc.folder(), m_doc.date(), UncheckedMover::daysBefore(m_doc.date(), days)))
        writes.append({w.path, w.ok});
    finishPull(QStringLiteral("moveforwad.save "), writes);
}

void TMyEdit::pullFromNextDay()
{
    if (!m_host->saveAllDays())
        return;
    QList<QPair<QString, bool>> writes;
    for (const auto& w : UncheckedMover::pull(m_doc.folder(), m_doc.date(), {m_doc.date().addDays(1)}))
        writes.append({w.path, w.ok});
    finishPull(QStringLiteral("fromnextweek.save "), writes);
}

void TMyEdit::addTimeLines(int slotsPerDay)
{
    // Numbering is turned off even when slotsPerDay is 0, the case that only unchecks the
    // time-line entries.
    m_memo1->setShowNumbers(false);
    if (slotsPerDay <= 0)
        return;
    const QStringList own = DayFile::linesOf(m_memo1->toPlainText().trimmed());
    double start = 0;
    if (Dialogs::instance().question(QString(), QStringLiteral("Starting Now?")) == Dialogs::Yes) {
        // The start is a fraction of a day. For example, 13:30 gives 48600000 / 86400000 = 0.5625.
        start = Clock::now().time().msecsSinceStartOfDay() / 86400000.0;
    } else {
        QString hour = QString::number(Clock::now().time().hour());
        if (Dialogs::instance().textInput(QStringLiteral("Start Hour"), QStringLiteral("Enter Start Hour (1..24)"),
                                          hour)) {
            bool ok = false;
            const int h = hour.trimmed().toInt(&ok);
            // An hour of 9 gives 0.375. A non-number or a value outside 0..24 starts at 0, and so
            // does cancelling the input.
            start = ok && h >= 0 && h <= 24 ? h / 24.0 : 0;
        }
    }
    // The page's own trimmed lines stay first, with the time lines appended after them.
    replaceAll(own + TodoItem::timeLines(slotsPerDay, start, int(own.size())));
}

void TMyEdit::toggleRollUpLine(int line)
{
    const QString old = m_memo2->lineText(line);
    // Headers and blank lines are not items of a project file.
    if (TodoItem::isBlank(old) || old.startsWith(u'['))
        return;
    QString header;
    // The header is the nearest "[...]" line above the clicked one.
    for (int i = line - 1; i >= 0 && header.isEmpty(); --i)
        if (m_memo2->lineText(i).startsWith(u'['))
            header = m_memo2->lineText(i).mid(1).chopped(1);
    QString entry;
    // If several entries share the display name, the last one wins.
    for (const QString& e : m_host->projectEntries())
        if (!header.isEmpty() && ProjectList::displayName(e) == header)
            entry = e.trimmed();
    const QString folder = ProjectFolders::calendarFolder(m_host->documentsDir(), entry);
    if (entry.isEmpty() || folder.isEmpty())
        return;
    // A page may show the same file with changes not yet written: write them first, so the
    // toggle works on what the user sees and the page does not write over it later.
    if (!m_host->saveAllDays())
        return;
    const QString now = TodoItem::toggled(old);
    const QString path = DayFile::path(folder, m_doc.date());
    QStringList lines = DayFile::readOrEmpty(path);
    // The first line in the file whose text equals the shown line is the one toggled.
    const qsizetype at = lines.indexOf(old);
    if (at < 0) {
        rebuildRollUp(); // the line changed on its own page meanwhile: show it as it is now
        return;
    }
    lines[at] = now;
    const SaveResult saved = DayFile::write(path, lines);
    if (saved) {
        m_host->log().info(QStringLiteral("replaceline.save ") + path);
    } else {
        m_host->log().error(QStringLiteral("replaceline.save ") + path);
        m_host->showStatus(saved.message());
    }
    if (saved) {
        // On success the pane is updated in place instead of being rebuilt, and other pages
        // showing that file reload. On failure the pane keeps the old text.
        QStringList pane = m_memo2->toPlainText().split(u'\n');
        pane[line] = now;
        m_memo2->setLines(pane);
        m_host->reloadPagesShowing(path);
    }
}

void TMyEdit::startTimer()
{
    // While a timer runs or is paused, the header click or Start only toggles the pause.
    if (m_timer.isActive() || m_paused) {
        pauseTimer();
        return;
    }
    m_seconds = 0;
    m_timerCaption->setText(QStringLiteral("0:00"));
    m_timerCaption->show();
    m_timer.start();
    m_host->pageTimerChanged(DayPageHost::PageTimer::Start);
}

void TMyEdit::pauseTimer()
{
    // A hidden caption means no timer is in use, so Pause does nothing.
    if (!m_timerCaption->isVisible())
        return;
    m_paused = !m_paused;
    if (m_paused)
        m_timer.stop();
    else
        m_timer.start();
    m_host->pageTimerChanged(DayPageHost::PageTimer::Pause);
    // For example, 125 seconds while paused reads "2:05 Pause".
    m_timerCaption->setText(QStringLiteral("%1:%2%3")
                                .arg(m_seconds / 60)
                                .arg(m_seconds % 60, 2, 10, QLatin1Char('0'))
                                .arg(m_paused ? tr(" Pause") : QString()));
}

void TMyEdit::stopTimer()
{
    if (!m_timerCaption->isVisible())
        return;
    m_timer.stop();
    m_paused = false;
    m_timerCaption->hide();
    m_host->pageTimerChanged(DayPageHost::PageTimer::Stop);
    // The minutes are added to the end of the caret's line. For example, 125 seconds on "Call"
    // gives "Call 2 min"; no space is added after an empty line or one ending in a space.
    // m_seconds is only reset at the next start.
    const QString minutes = QString::number(m_seconds / 60) + QStringLiteral(" min");
    QTextCursor c = m_memo1->textCursor();
    c.movePosition(QTextCursor::EndOfBlock);
    const QString line = c.block().text();
    c.insertText(line.isEmpty() || line.endsWith(u' ') ? minutes : u' ' + minutes);
}

void TMyEdit::tick()
{
    ++m_seconds;
    m_timerCaption->setText(QStringLiteral("%1:%2").arg(m_seconds / 60).arg(m_seconds % 60, 2, 10, QLatin1Char('0')));
}

void TMyEdit::openItem(int line)
{
    const QString text = m_memo1->lineText(line);
    if (TodoItem::isBlank(text))
        return;
    // The dialog runs modally, so the line may have changed by the time it returns.
    TfrmAdd dialog(m_doc.folder(), m_doc.date(), m_project, text, this);
    Dialogs::instance().runModal(dialog);
    const QString name = dialog.itemName();
    // The dialog edits the name without its check mark; a done item stays done.
    QString edited = name;
    // If only the check mark differs, the line keeps its exact old text. A checked line gets the
    // mark back in front of the edited name.
    if (name == TodoItem::unchecked(text))
        edited = text;
    else if (TodoItem::isCheckedOnPage(text))
        edited = QString(TodoItem::Mark) + name;
    // An empty name, or a line changed while the dialog was open, leaves the page as it is.
    if (!name.trimmed().isEmpty() && edited != text && m_memo1->lineText(line) == text)
        m_memo1->replaceLine(line, edited);
    m_memo1->viewport()->update();
}

void TMyEdit::newItem()
{
    TfrmAdd dialog(m_doc.folder(), m_doc.date(), m_project, QString(), this);
    // The dialog's autosave also writes the item's line, so an item typed and left in the
    // open dialog is in the day file when the program is killed.
    NewLine added;
    // The dialog emits itemKept each time it autosaves. The page then updates its line and writes
    // the day at once; the pending autosave is stopped because this write already covers it.
    connect(&dialog, &TfrmAdd::itemKept, this, [this, &added](const QString& name) {
        keepNewLine(added, name);
        m_autosave.stop();
        saveIfDirty(false);
    });
    Dialogs::instance().runModal(dialog);
    // When the dialog closes, its final name is applied. An empty name removes the line this
    // dialog added.
    keepNewLine(added, dialog.itemName());
}

void TMyEdit::keepNewLine(NewLine& added, const QString& name)
{
    QStringList lines = m_memo1->lines();
    // A line changed by something else meanwhile is left to it; the name gets its own.
    const bool ours = added.line >= 0 && added.line < lines.size() && lines.at(added.line) == added.text;
    // For example, the first call with added.line -1 appends the name and records its index. A
    // later call with a new name replaces that line, provided it still holds the last text put
    // there.
    if (name.trimmed().isEmpty()) {
        if (ours) {
            lines.removeAt(added.line);
            replaceAll(lines);
            added = {};
        }
        return;
    }
    if (ours) {
        if (name != added.text)
            m_memo1->replaceLine(added.line, name);
    } else {
        lines.append(name);
        replaceAll(lines);
        added.line = int(lines.size() - 1);
    }
    added.text = name;
}

bool TMyEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Focus in either memo tells the host which page is active.
    if ((watched == m_memo1 || watched == m_memo2) && event->type() == QEvent::FocusIn)
        m_host->pageFocused(this);
    // Header events arrive here through the filter installed in buildHeader and are matched by
    // object name.
    if (watched->objectName() == QLatin1String("dayHeader")) {
        if (event->type() == QEvent::MouseButtonPress)
            startTimer();
        else if (event->type() == QEvent::MouseButtonDblClick)
            stopTimer();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace dayloom
