#pragma once

#include "conditions/core/ReadingsTable.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "tests/support/PinnedClock.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace conditions {
class ReadingsGrid;
}
namespace conditions {
class TfrmMonitor;
}

// A private data root seeded from the stage, a host panel, and the readings window docked
// in it for one tank. The clock stands on 15 June 2025.
class MonitorFixture
{
public:
    MonitorFixture();
    ~MonitorFixture();

    // Empties the plug-in's data, report and log-book folders and seeds them again.
    void freshData();
    // Creates the window in the panel and opens it for the tank.
    conditions::TfrmMonitor* open(const QString& tank);
    void closeWindow();
    // The window shown and active, so focus moves like a user's.
    void activate();

    conditions::ReadingsGrid* grid() const;
    template <typename T> T* find(const QString& name) const { return panel.findChild<T*>(name); }
    // Clicks a log book in the list.
    void chooseBook(const QString& name);
    // Types text into a day's cell and presses Enter, as a user does.
    void type(int month, int day, const QString& text);
    // Moves the keyboard focus out of the grid.
    void leaveGrid();
    // Sets the host's tank list.
    void setTanks(const QString& commaText);

    conditions::ReadingsTable readings(const QString& tank, const QString& book, int year) const;
    static QString fileText(const QString& path);

    PinnedClock clock;
    std::unique_ptr<foundation::TPluginDir> dir;
    std::unique_ptr<foundation::TLevelLog> log;
    QWidget panel;
    conditions::TfrmMonitor* window = nullptr;
    static constexpr int Year = 2025;
};
