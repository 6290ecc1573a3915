#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A hidden folder where deleted things wait while their deletion can still be undone. Each
// deletion gets a slot: a folder holding "slot.ini" (what was deleted, where each held path
// came from, and what the kind of thing needs to put the rest back) and the held files and
// folders themselves. The hold sits beside what it holds, so holding is a rename on one disk.
//
// A slot is written before anything is moved and removed only after everything is back or
// the deletion is final, so a program that ends in between leaves a slot that says what to
// do: leftovers() finds it at the next start.
class DeletionHold
{
public:
    struct Slot
    {
        QString id;                    // the slot's folder name inside the hold
        QString kind;                  // what was deleted ("tank", "logbook", "project")
        QString label;                 // its name, as the user knows it
        QStringList originals;         // where each held path came from
        QMap<QString, QString> values; // what the kind needs to put back the rest
    };

    explicit DeletionHold(const QString& folder); // ends with "/"
    const QString& folder() const { return m_folder; }

    // Makes a slot and moves every path (file or folder; a missing one is skipped) into it.
    // Only what sits in the hold's own parent folder can be held, and put back there.
    // Nothing when the slot cannot be written or a path cannot be moved: then whatever had
    // been moved is back where it was and error says why.
    std::optional<Slot> hold(const QString& kind, const QString& label, const QStringList& paths,
                             const QMap<QString, QString>& values = {}, QString* error = nullptr);
    // Moves the held paths back; the slot stays until discard(). Refused, with nothing moved,
    // when one of the places is taken again. Running it again after it went half way
    // finishes the rest.
    bool putBack(const Slot& slot, QString* error = nullptr) const;
    // Removes the slot with whatever it still holds: the deletion is final (or, after
    // putBack(), the undo is). The hold folder goes too once it is empty.
    bool discard(const Slot& slot) const;
    // The slots on disk, oldest first: deletions a program that ended could not finish.
    QList<Slot> leftovers() const;

private:
    bool isBeside(const QString& path) const;
    QString slotFolder(const QString& id) const;
    static QString heldPath(const QString& slotFolder, qsizetype index);

    QString m_folder;
};

} // namespace platform
