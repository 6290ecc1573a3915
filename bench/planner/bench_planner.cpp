// Times the planner on a large calendar: 10 projects with 5 years of day files and tracked
// time each. Prints the median time to start and show a week, to flip a week, to fill the
// agenda at its widest window, to move unchecked items across all projects and to open the
// time grid. Runs against a private home in the temporary folder.
#include "foundation/Clock.h"
#include "planner/core/DayFile.h"
#include "planner/core/PlannerLog.h"
#include "planner/core/ProjectList.h"
#include "planner/core/TimeTracker.h"
#include "planner/core/TimeYearTable.h"
#include "planner/core/UncheckedMover.h"
#include "planner/ui/AgendaPage.h"
#include "planner/ui/ProjectListView.h"
#include "planner/ui/TForm1.h"
#include "planner/ui/TfrmTimeTrack.h"
#include "planner/ui/TopBar.h"
#include "platform/Dialogs.h"
#include "platform/StandardFolders.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace dayloom;
using namespace foundation;
using namespace platform;

namespace {
// A fixture file that could not be written would make every figure meaningless.
void need(const SaveResult& saved)
{
    if (saved)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(saved.message()));
    std::exit(1);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

void makeCalendar(const QString& docs, const QStringList& projects, const QDate& today)
{
    for (const QString& p : projects) {
        const QString folder = docs + p + "/calendar/";
        QDir().mkpath(folder);
        QDir().mkpath(docs + p + "/data");
        for (int d = -5 * 365; d < 7; ++d) {
            const QDate day = today.addDays(d);
            need(DayFile::write(DayFile::path(folder, day),
                                {"//done item " + QString::number(d), "Call about order " + QString::number(d % 13),
                                 "//Review notes", "Plan " + p}));
        }
    }
}
// Five years of time tables per project, every weekday with a few marked half-hours.
void makeTimeTables(const QString& docs, const QStringList& projects, const QDate& today)
{
    for (const QString& p : projects)
        for (int year = today.year() - 4; year <= today.year(); ++year) {
            dayloom::TimeYearTable table(year);
            for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
                if (d.dayOfWeek() > 5)
                    continue;
                const int row = dayloom::TimeYearTable::rowOf(d);
                for (int slot = 25; slot < 25 + d.day() % 12; ++slot)
                    table.setMarked(row, slot, true);
                table.setTotal(d, 0.5 * (d.day() % 12));
            }
            need(TextFile::writeLines(docs + p + "/data/" + dayloom::TimeYearTable::fileName(year), table.toLines()));
        }
}

// The Time Track page opened, then each project chosen on it: the grid loaded and painted.
QList<double> timeGridTimes(const QStringList& projects)
{
    QList<double> times;
    TForm1 form(STAGE_DIR, {});
    form.resize(1400, 820);
    form.startUp();
    QElapsedTimer t;
    t.start();
    form.topBar()->icon(TopBar::TimeTrack)->click();
    form.timeTracker()->grab();
    times.append(t.nsecsElapsed() / 1e6);
    for (int row = 1; row <= projects.size(); ++row) {
        t.restart();
        form.projectList()->setCurrentRow(row);
        form.timeTracker()->grab();
        times.append(t.nsecsElapsed() / 1e6);
    }
    form.close();
    return times;
}
// A year table opened as the time page opens it: the file read and its rows made, the
// first time a day of its year is shown.
double yearReadTime(const QString& folder, const QStringList& lines)
{
    need(TextFile::writeLines(folder + dayloom::TimeYearTable::fileName(2011), lines));
    QList<double> times;
    for (int run = 0; run < 7; ++run) {
        PlannerLog log;
        dayloom::TimeTracker tracker(log);
        QElapsedTimer t;
        t.start();
        need(tracker.load(folder, QDate(2011, 9, 13)));
        tracker.table(2011);
        times.append(t.nsecsElapsed() / 1e6);
    }
    return median(times);
}
} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
        qputenv(v, (home.path() + "/" + v).toUtf8());
    QDir().mkpath(home.path() + "/XDG_DOCUMENTS_DIR");
    // The documents folder comes from HOME unless a user-dirs file names it.
    qputenv("HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUILLFEN_NO_MAXIMIZE", "1");
    QApplication app(argc, argv);
    ScopedScriptedDialogs dialogs;

    const QDate today = Clock::today();
    const QString docs = StandardFolders::documents() + "@Planner/";
    QStringList projects;
    for (int i = 1; i <= 10; ++i)
        projects.append("Project" + QString::number(i));
    QElapsedTimer t;
    t.start();
    makeCalendar(docs, projects, today);
    std::printf("made %lld day files in %.0f ms\n", qlonglong(projects.size()) * (5 * 365 + 7), double(t.elapsed()));
    makeTimeTables(docs, projects, today);
    const QString config = StandardFolders::userData() + "Quillfen/Dayloom/Config/";
    QDir().mkpath(config);
    need(ProjectList::save(config, QStringList{"@Work"} + projects));

    QList<double> startTimes;
    QList<double> flipTimes;
    for (int run = 0; run < 7; ++run) {
        t.restart();
        TForm1 form(STAGE_DIR, {});
        form.resize(1400, 820);
        form.startUp();
        form.projectList()->setCurrentRow(3);
        QApplication::processEvents();
        startTimes.append(t.nsecsElapsed() / 1e6);
        t.restart();
        form.showWeekOffset(7);
        QApplication::processEvents();
        flipTimes.append(t.nsecsElapsed() / 1e6);
        form.close();
    }
    QList<double> agendaTimes;
    {
        TForm1 form(STAGE_DIR, {});
        form.resize(1400, 820);
        form.startUp();
        form.projectList()->setCurrentRow(3);
        form.agenda()->setSliderPosition(dayloom::Agenda::MaxSlider);
        for (int run = 0; run < 7; ++run) {
            t.restart();
            form.agenda()->refresh();
            QApplication::processEvents();
            agendaTimes.append(t.nsecsElapsed() / 1e6);
        }
        form.close();
    }
    QList<double> moveTimes;
    for (int run = 0; run < 5; ++run) {
        t.restart();
        UncheckedMover::moveToToday(docs, projects, today.addDays(-run * 40), 30);
        moveTimes.append(t.nsecsElapsed() / 1e6);
    }
    std::printf("start and show a week: median %.1f ms (goal under 200 ms to show a week)\n", median(startTimes));
    std::printf("flip to the next week: median %.1f ms\n", median(flipTimes));
    std::printf("fill the agenda at %d days: median %.1f ms (goal under 200 ms)\n",
                dayloom::Agenda::windowDays(dayloom::Agenda::MaxSlider), median(agendaTimes));
    std::printf("move unchecked items of 30 days across 10 projects: median %.1f ms\n", median(moveTimes));
    const QList<double> gridTimes = timeGridTimes(projects);
    std::printf("open the time grid and switch projects on it: median %.1f ms, slowest %.1f ms (goal under 200 ms)\n",
                median(gridTimes), *std::max_element(gridTimes.begin(), gridTimes.end()));
    const QString yearFolder = home.path() + "/year/";
    QDir().mkpath(yearFolder);
    const QStringList year = dayloom::TimeYearTable(2011).toLines();
    QStringList large; // the largest file the page reads (8 MB): a year and a long tail
    const qsizetype yearBytes = TextFile::joinLines(year).size();
    for (qsizetype bytes = 0; bytes + yearBytes < 8 * 1000 * 1000; bytes += yearBytes)
        large += year;
    std::printf("open a year table: %.1f ms for a year (26 KB), %.1f ms for 8 MB (goal well under 1 s)\n",
                yearReadTime(yearFolder, year), yearReadTime(yearFolder, large));
    return 0;
}
