#pragma once

#include "foundation/SaveResult.h"
#include "platform/Progress.h"

#include <QString>
#include <QStringList>

namespace dayloom {

// Moving the planner's documents to another folder: which targets are refused, which
// files a copy would replace, and the copy itself.
namespace DocumentsMove {
enum class Relation
{
    Apart,        // neither folder holds the other
    Same,         // one folder under two names (a link, say)
    TargetInside, // the target is a folder inside the current one
    TargetHolds   // the current folder is inside the target
};
// Compared by their real locations, so a link cannot hide that one holds the other.
Relation relation(const QString& current, const QString& target);

// The text that refuses a nested target; empty for Apart and Same.
QString refusal(Relation relation, const QString& current, const QString& target);

// Files of current that the target already has, as paths relative to both.
QStringList filesInBoth(const QString& current, const QString& target);

// Copies everything of current into target; files the target already has are replaced
// only with replaceExisting, links are copied as links. Every file arrives under a hidden
// name beside its place and takes its name only once all have arrived, so a failure or a
// stop asked through progress removes what the copy made and leaves the target as it was.
foundation::SaveResult copy(const QString& current, const QString& target, bool replaceExisting,
                            const platform::Progress& progress = {});
} // namespace DocumentsMove

} // namespace dayloom
