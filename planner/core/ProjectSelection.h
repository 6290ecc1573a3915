#pragma once

#include <QObject>
#include <QString>

namespace dayloom {

// The entry selected in the project list, for the pages that follow it (agenda, note
// lists, costs, time). The main window sets it once an entry's folders exist; a page
// reads it when shown and listens for the next one.
class ProjectSelection : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Trimmed, "@" kept; empty before the first selection.
    const QString& entry() const { return m_entry; }
    // The entry's data folder (ends with "/"); empty before the first selection.
    const QString& dataFolder() const { return m_dataFolder; }

    void select(const QString& entry, const QString& dataFolder);

signals:
    // Every selection, the same entry again included (a new documents folder).
    void selected(const QString& entry, const QString& dataFolder);

private:
    QString m_entry;
    QString m_dataFolder;
};

} // namespace dayloom
