#pragma once

#include "planner/ui/TForm1.h"
#include "platform/Dialogs.h"
#include "tests/support/PinnedClock.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <memory>

// What the planner's window tests share: a pinned clock, scripted dialogs, an empty data
// folder and documents folder, and the main window started from the staged install tree.
class PlannerWindowFixture
{
protected:
    // Once per test program: no maximised window, the planner's own style.
    static void prepareApplication();
    // Before each test: the clock reads now, dialogs are scripted, no data, an empty log.
    void resetHome(const QDateTime& now);
    // After each test: the window closed and gone, dialogs and clock back to normal.
    void closeWindow();
    // The main window at 1400 x 820, started as the program starts it.
    dayloom::TForm1& startWindow(const QStringList& args = {});

    std::unique_ptr<PinnedClock> m_clock;
    std::unique_ptr<platform::ScopedScriptedDialogs> m_dialogs;
    std::unique_ptr<dayloom::TForm1> m_form;
};

// The planner's documents folder and its projects' day files.
namespace PlannerDays {
QString docs();      // "<documents>/@Planner/"
QString configDir(); // "<user data>/Quillfen/Dayloom/Config/"
QString dayPath(const QString& project, const QDate& day);
void put(const QString& project, const QDate& day, const QStringList& lines);
// The day file's lines, or "<missing>".
QStringList get(const QString& project, const QDate& day);
// The page of the general strip that shows day; nullptr when none does.
dayloom::TMyEdit* generalPage(dayloom::TForm1& form, const QDate& day);
} // namespace PlannerDays
