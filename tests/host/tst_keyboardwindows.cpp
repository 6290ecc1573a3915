/*
 * Checks that each dialog of both programs can be worked from the keyboard alone. initTestCase
 * builds one shared configuration, tank editor, planner context and scripted-dialog scope, then
 * fills a map from a row name to a factory that builds a fresh dialog. The data function makes one
 * row per map entry. The test builds that dialog and shows it, then runs checkStops on the dialog
 * as shown and again on each tab page. checkStops reads the Tab order off the focus chain and
 * checks reach and button placement. Last, the test requires a default push button. The factories
 * capture this and the members, so they run only after initTestCase.
 */
#include "foundation/TDir.h"
#include "host/core/FtpPublisher.h"
#include "host/core/TConfig.h"
#include "host/core/TankEditor.h"
#include "host/ui/AboutDialog.h"
#include "host/ui/AddLinkDialog.h"
#include "host/ui/CompletedItemsWindow.h"
#include "host/ui/IntroWindow.h"
#include "host/ui/PreferencesDialog.h"
#include "host/ui/TForm_Convert.h"
#include "host/ui/TankDialogs.h"
#include "host/ui/TfrmDialog.h"
#include "host/ui/TfrmFTP.h"
#include "host/ui/TfrmPrintable.h"
#include "host/ui/TfrmPublish.h"
#include "host/ui/TfrmTOS.h"
#include "planner/core/PlannerContext.h"
#include "planner/core/TConfig.h"
#include "planner/ui/LogWindow.h"
#include "planner/ui/ProjectListDialog.h"
#include "planner/ui/TAddTopic.h"
#include "planner/ui/TfrmAdd.h"
#include "planner/ui/TfrmConfigure.h"
#include "platform/Dialogs.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <map>

using namespace foundation;
using namespace platform;
using namespace tidewell;

namespace {
// Decides which widgets must be reachable: buttons, line edits, combo boxes, spin boxes, text
// edits and item views. Anything inside an item view is excluded first, because the loop checks
// every ancestor, not just the parent.
bool isInput(QWidget* w)
{
    for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<QAbstractItemView*>(up))
            return false; // a table's headers and corner: reached through the table
    // QAbstractButton covers push, tool, check and radio buttons alike, so each of them must be a
    // Tab stop or pass reachedInItsGroup.
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QAbstractItemView*>(w);
}

// A label whose links open something: the keyboard must reach them too.
bool isLinkLabel(QWidget* w)
{
    // A label counts only when its text holds an anchor tag and its links take mouse interaction;
    // a label with an anchor but no link flags is not required to be reachable.
    auto* label = qobject_cast<QLabel*>(w);
    return label && label->text().contains(QLatin1String("<a ")) &&
           (label->textInteractionFlags() & Qt::LinksAccessibleByMouse);
}

// Where Tab stops in window, in order, from its first stop round to it again: what
// QWidget::focusNextChild visits, read off the focus chain.
QList<QWidget*> tabStops(QWidget& window)
{
    // The walk starts after the window itself and stops when the chain wraps back to it, so each
    // widget is seen once, in focus-chain order.
    QList<QWidget*> stops;
    // Widgets of other top-level windows in the chain are dropped, as are hidden or disabled ones,
    // those without Tab focus, and those with a focus proxy, since the proxy takes the focus in
    // their place.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if (w->window() == &window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            stops.append(w);
    return stops;
}

// Tab stops at the checked radio button of a group only; the arrow keys choose within it.
bool reachedInItsGroup(QWidget* w, const QList<QWidget*>& stops)
{
    auto* radio = qobject_cast<QRadioButton*>(w);
    // Only auto-exclusive radios get this allowance; a non-exclusive radio must be a Tab stop
    // itself.
    if (!radio || !radio->autoExclusive())
        return false;
    // Any radio stop under the same parent widget covers the whole group: with three radios in one
    // group box and only the checked one in stops, the other two pass.
    return std::any_of(stops.begin(), stops.end(), [radio](QWidget* stop) {
        return qobject_cast<QRadioButton*>(stop) && stop->parentWidget() == radio->parentWidget();
    });
}

QString nameOf(QWidget* w)
{
    // Falls back to the class name so that unnamed widgets still show up in the logged order and
    // in failure messages.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}
void checkStops(QDialog& dialog, const QString& where)
{
    // Computed once per call; the current tab page matters because widgets on hidden pages fail
    // isVisible.
    const QList<QWidget*> stops = tabStops(dialog);
    QStringList order;
    for (QWidget* w : stops)
        order.append(nameOf(w));
    // The order is logged so a failing run shows the whole Tab sequence next to the message.
    qInfo().noquote() << where << ":" << order.join(", ");
    // findChildren is recursive and so also returns widgets of other tab pages; the visibility
    // test in the next line drops those for this pass.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || (!isInput(w) && !isLinkLabel(w)) || w->focusProxy())
            continue;
        QVERIFY2(stops.contains(w) || reachedInItsGroup(w, stops),
                 qPrintable(nameOf(w) + " cannot be reached with Tab in " + where));
    }
    // Tab follows the layout: the buttons along the bottom come after every field above them.
    const auto top = [&](QWidget* w) { return w->mapTo(&dialog, QPoint(0, 0)).y(); };
    // For each push-button stop at index b, every later stop must be another push button or must
    // reach below the button's top edge.
    for (qsizetype b = 0; b < stops.size(); ++b) {
        if (!qobject_cast<QPushButton*>(stops[b]))
            continue;
        for (qsizetype f = b + 1; f < stops.size(); ++f)
            QVERIFY2(
                qobject_cast<QPushButton*>(stops[f]) || top(stops[f]) + stops[f]->height() > top(stops[b]),
                qPrintable(nameOf(stops[f]) + " comes after the button " + nameOf(stops[b]) + " below it in " + where));
    }
}
} // namespace

// Every window of tidewell and dayloom can be used without a mouse: Tab reaches each field,
// button, list and link, in the order the window shows them, and Enter has a default button.
class TestKeyboardWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDir> m_dir;
    // Shared by the factories below, so these must outlive every dialog built from m_windows.
    std::unique_ptr<tidewell::TConfig> m_config;
    std::unique_ptr<TankEditor> m_tanks;
    std::unique_ptr<dayloom::PlannerContext> m_planner;
    // Holds the scripted dialogs for the whole test case; cleanupTestCase resets it before
    // clearing the home.
    std::unique_ptr<ScopedScriptedDialogs> m_dialogs;
    // Kept sorted by std::map, so the data rows run in alphabetical order of name; each call
    // builds a new dialog owned by the caller.
    std::map<QString, std::function<std::unique_ptr<QDialog>()>> m_windows;

private slots:
    void initTestCase()
    {
        PrivateHome::clearAll();
        m_dialogs = std::make_unique<ScopedScriptedDialogs>();
        PrivateHome::writeHostTanks("Reef,Lagoon");
        m_dir = std::make_unique<TDir>(STAGE_DIR);
        m_config = std::make_unique<tidewell::TConfig>(m_dir->ConfigDir);
        m_tanks = std::make_unique<TankEditor>(*m_config, m_dir->ConfigDir + "aquariums.ini");
        m_planner = std::make_unique<dayloom::PlannerContext>(STAGE_DIR);
        // The planner factories use log(), documentsDir() and config(), so the run stops here if
        // the core cannot be created.
        QVERIFY(m_planner->createCore());
        // The same page is passed as both arguments of IntroWindow.
        const QString intro = STAGE_DIR "/Data/Help/intro.html";
        // clang-format off
        m_windows = {
            {"about",        [] { return std::make_unique<AboutDialog>("1.0", "https://example.org", "credits"); }},
            {"add link",     [] { return std::make_unique<AddLinkDialog>(); }},
            {"completed",    [] { return std::make_unique<CompletedItemsWindow>(); }},
            {"intro",        [intro] { return std::make_unique<IntroWindow>(intro, intro); }},
            {"preferences",  [this] { return std::make_unique<PreferencesDialog>(*m_config, "tidewell", QList<PreferencesDialog::PluginRow>{}); }},
            {"convert",      [] { return std::make_unique<TForm_Convert>(); }},
            {"add tank",     [this] { return std::make_unique<AddTankDialog>(*m_tanks); }},
            {"rename tank",  [this] { return std::make_unique<RenameTankDialog>(*m_tanks); }},
            {"delete tank",  [this] { return std::make_unique<DeleteTankDialog>(*m_tanks); }},
            {"message",      [] { return std::make_unique<TfrmDialog>("Caption", "Heading", "Text"); }},
            {"ftp",          [this] { return std::make_unique<TfrmFTP>(*m_dir, FtpPublishSettings{}); }},
            {"printable",    [] { return std::make_unique<TfrmPrintable>(STAGE_DIR); }},
            {"publish",      [this] { return std::make_unique<TfrmPublish>(*m_dir, [] { return QStringList{}; }, m_config.get()); }},
            {"terms",        [this] { return std::make_unique<TfrmTOS>(*m_config, "example.org"); }},
            {"planner log",  [this] { return std::make_unique<dayloom::LogWindow>(m_planner->log()); }},
            {"projects",     [] { return std::make_unique<dayloom::ProjectListDialog>(QStringList{"Work", "Home"}); }},
            {"add topic",    [] { return std::make_unique<dayloom::TAddTopic>(); }},
            {"add item",     [this] { return std::make_unique<dayloom::TfrmAdd>(m_planner->documentsDir() + "Work/calendar/", QDate(2024, 5, 8), "Work", "Buy salt"); }},
            {"configure",    [this] { return std::make_unique<dayloom::TfrmConfigure>(m_planner->config(), "dayloom"); }},
        };
        // clang-format on
    }
    void cleanupTestCase()
    {
        // Torn down in reverse order of set-up: the dialog scope goes first, then the home.
        m_dialogs.reset();
        PrivateHome::clearAll();
    }

    void everyInputIsReachedAndEnterHasADefault_data()
    {
        QTest::addColumn<QString>("window");
        // One row per factory; the row name is also the map key looked up in the test.
        for (const auto& [name, make] : m_windows)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyInputIsReachedAndEnterHasADefault()
    {
        QFETCH(QString, window);
        // at() finds the entry because every row name came from the map's keys.
        const std::unique_ptr<QDialog> dialog = m_windows.at(window)();
        dialog->show();
        // The dialog must be exposed before checking, because the stop and reach checks filter on
        // isVisible and compare real geometry.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The name is copied before replace() changes it, so window keeps its spaces for the
        // labels below; "add tank" becomes keyboard-add-tank.png.
        QVERIFY(Screenshot::save(*dialog, "keyboard-" + QString(window).replace(' ', '-') + ".png"));
        // Each page of a tabbed window in turn.
        QList<std::pair<QTabWidget*, int>> pages{{nullptr, 0}};
        for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                pages.append({tabs, i});
        for (const auto& [tabs, page] : pages) {
            if (tabs)
                tabs->setCurrentIndex(page);
            // The label names the page, for example "preferences page 2", so a failure says which
            // page lost a field.
            checkStops(*dialog, window + (tabs ? " page " + QString::number(page) : QString()));
            // A failed QVERIFY2 inside checkStops returns only from checkStops, so this check
            // stops the remaining pages and the default-button check.
            if (QTest::currentTestFailed())
                return;
        }
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        // Buttons on every tab page count here, visible or not; one default anywhere is enough.
        QVERIFY2(std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault(); }),
                 "Enter presses no button");
    }
};

QTEST_MAIN(TestKeyboardWindows)

#include "tst_keyboardwindows.moc"
