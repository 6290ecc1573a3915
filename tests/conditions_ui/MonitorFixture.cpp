/*
 * Builds a bench for the readings window: a plug-in folder from the staged install, a log, a tank
 * list and an 1100×700 host panel, with a clock pinned to a fixed day and time in Year. open()
 * docks a new TfrmMonitor in the panel for one tank. type(), chooseBook() and leaveGrid() act on
 * that window the way a user would, and readings() and fileText() read back what reached the disk.
 * Only one window exists at a time, because open() and the destructor both go through
 * closeWindow().
 */
#include "tests/conditions_ui/MonitorFixture.h"

#include "conditions/core/ReadingsStore.h"
#include "conditions/ui/ReadingsGrid.h"
#include "conditions/ui/TfrmMonitor.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/StagedInstall.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace conditions;
using namespace foundation;

MonitorFixture::MonitorFixture() : clock(QDateTime(QDate(Year, 6, 15), QTime(10, 0)))
{
    dir = std::make_unique<TPluginDir>(StagedInstall::dir(), QStringLiteral("Conditions"));
    dir->SetDataRoot(QString());
    log = std::make_unique<TLevelLog>(dir->LogDir, QStringLiteral("Conditions"));
    // Makes sure the configuration folder exists before the tank list is written.
    QDir().mkpath(dir->ConfigDir);
    // Every fixture starts with the two tanks Reef and Lagoon; a test may replace the list with
    // setTanks.
    setTanks(QStringLiteral("Reef,Lagoon"));
    panel.resize(1100, 700);
}

MonitorFixture::~MonitorFixture()
{
    closeWindow();
}

TfrmMonitor* MonitorFixture::open(const QString& tank)
{
    closeWindow();
    window = new TfrmMonitor(*dir, log.get(), &panel);
    window->setGeometry(panel.rect());
    window->Open(tank);
    // Height comes first: for the 1100×700 panel this passes 695 and then 1090, and layoutControls
    // places the controls for that size.
    window->setLayoutSize(panel.height() - 5, panel.width() - 10);
    window->layoutControls();
    window->show();
    panel.show();
    return window;
}

void MonitorFixture::closeWindow()
{
    if (!window)
        return;
    window->close();
    // Deleted here rather than left to the panel, so a reopened window never shares the panel with
    // the old one; calling this twice is harmless.
    delete window;
    window = nullptr;
}

void MonitorFixture::activate()
{
    panel.show();
    QApplication::setActiveWindow(&panel);
    // Fails the calling test if the panel never becomes active, since focus would not then move as
    // a user's does.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
}

ReadingsGrid* MonitorFixture::grid() const
{
    return window->DataGrid();
}

void MonitorFixture::chooseBook(const QString& name)
{
    auto* list = find<QListWidget>(QStringLiteral("cbo"));
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

void MonitorFixture::type(int month, int day, const QString& text)
{
    ReadingsGrid* g = grid();
    g->setFocus();
    g->setCurrentCell(day - 1, month);
    g->scrollToItem(g->item(day - 1, month));
    // Row is day - 1 and column is month: month 3, day 4 edits row 3, column 3.
    g->editItem(g->item(day - 1, month));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    // Selecting first makes the typed text replace whatever the cell held.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the handlers queued by the commit run before the caller checks the result.
    QApplication::processEvents();
}

void MonitorFixture::leaveGrid()
{
    // recommended1 is a line edit outside the grid; giving it focus is how a test leaves the grid.
    find<QLineEdit>(QStringLiteral("recommended1"))->setFocus();
    QApplication::processEvents();
}

void MonitorFixture::setTanks(const QString& commaText)
{
    PrivateHome::writeTanks(dir->AppIniFile, commaText);
}

ReadingsTable MonitorFixture::readings(const QString& tank, const QString& book, int year) const
{
    // A new store reads from disk on every call, so this returns what was saved, not what the
    // window holds in memory.
    return ReadingsStore(*dir, tank).loadReadings(book, year);
}

QString MonitorFixture::fileText(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty string, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void MonitorFixture::freshData()
{
    QDir(dir->DataDir).removeRecursively();
    QDir(dir->ReportDir).removeRecursively();
    QDir(dir->BooksDir).removeRecursively();
    // Called again after the removals, because tests that follow freshData expect default log
    // books such as pH to be back.
    dir->SetDataRoot(QString());
}
