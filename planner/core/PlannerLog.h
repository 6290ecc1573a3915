#pragma once

#include <QObject>
#include <QStringList>

namespace dayloom {

// The planner's log: kept in memory, newest entry first, shown in the log window. The
// planner's context owns the one the program writes to.
class PlannerLog : public QObject
{
    Q_OBJECT

public:
    void info(const QString& text);
    void error(const QString& text);
    const QStringList& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

    // "hh:mm ampm", a tab, three blanks, then ">>>Error " for errors and the text.
    static QString formatEntry(const QDateTime& when, const QString& text, bool isError);

signals:
    void entryAdded(const QString& entry);

private:
    void add(const QString& text, bool isError);

    QStringList m_entries;
};

} // namespace dayloom
