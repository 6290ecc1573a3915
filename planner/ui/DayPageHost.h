#pragma once

#include <QString>
#include <QStringList>

namespace dayloom {

class ListMailer;
class PlannerLog;
class TConfig;
class TMyEdit;
class TPagePrinter;

// What a day page needs from the window that holds it.
class DayPageHost
{
public:
    virtual ~DayPageHost() = default;
    virtual const TConfig& config() const = 0;
    virtual QString documentsDir() const = 0;
    virtual QStringList projectEntries() const = 0;
    virtual int selectedProjectIndex() const = 0;
    virtual QString selectedProject() const = 0;
    virtual void selectProject(const QString& entry) = 0;
    // false when a page could not be written (its text stays in the window)
    virtual bool saveAllDays() = 0;
    virtual void reloadAllDays() = 0;
    // Reloads the pages that show this file (after something else wrote it).
    virtual void reloadPagesShowing(const QString& path) = 0;
    // A problem the user should see without a dialog (an automatic save that failed).
    virtual void showStatus(const QString& text) = 0;
    virtual void moveUncheckedToTodayAsked() = 0;
    virtual void pageFocused(TMyEdit* page) = 0;
    // The page's own timer started, paused (or resumed) or stopped; the time tracker follows.
    enum class PageTimer
    {
        Start,
        Pause,
        Stop
    };
    virtual void pageTimerChanged(PageTimer change) = 0;
    // The window's printer and mail sender, shared by every page.
    virtual TPagePrinter& pagePrinter() = 0;
    virtual ListMailer& mailer() = 0;
    virtual PlannerLog& log() = 0;
};

} // namespace dayloom
