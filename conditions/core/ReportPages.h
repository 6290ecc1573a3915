#pragma once

#include <QString>
#include <QStringList>

namespace foundation {
class TPluginDir;
}
namespace foundation {
class TLevelLog;
}

namespace conditions {

class TWebpage;

// The report pages of the plug-in in ReportDir: chemistry pages (readings tables and charts
// per tank, log book and year), calculation pages (aquariums.ini figures) and water change
// pages (water.txt). Every text from the user or a file is HTML-escaped.
class ReportPages
{
public:
    explicit ReportPages(const foundation::TPluginDir& dir, const foundation::TLevelLog* log = nullptr);

    // The host's tank list (TaskLocations), sorted without case; unsafe names are skipped
    // with an error line.
    QStringList tanks() const;
    // The tank menu: links to tank + suffix for every entry but "All".
    static QString TankMenu(const QStringList& tanks, const QString& suffix, bool lastSeparator);

    // Chemistry pages of every tank for one year. openedYear is the calendar year in which
    // the readings window was opened (its first log book's page becomes the entry page).
    // False when a page could not be written (the others are still written).
    bool Chemistry(int year, int openedYear);
    // The three runs of a save: year, year + 1, year - 1.
    bool chemistryAround(int year, int openedYear);
    bool Calculations();
    bool WaterChange();

    // The error of the last run ("No Aquariums found. Add an aquarium first " or a file).
    const QString& lastError() const { return m_error; }

    // "2009/03/05..." -> "Mar 5, 2009"; the text unchanged when it is not a date.
    static QString historyDate(const QString& text);

private:
    QString dataTable(const QString& readingsFile, const QString& p, int year) const;
    bool save(const TWebpage& page, const QString& fileName);

    const foundation::TPluginDir& m_dir;
    const foundation::TLevelLog* m_log;
    QString m_error;
};

} // namespace conditions
