/*
 * Manages the set of log-book definition files in a books folder. The folder listing is the only
 * registry: list() renames legacy file names, then returns the base names of "*.ini" files.
 * find(), create() and restore() all go through list(), so every name comparison is
 * case-insensitive. Deleting can be immediate through remove(), or reversible through a
 * DeletionHold in ".deleted/", whose slots are tagged with HeldKind. restoreLeftovers() only picks
 * up slots with that tag.
 */
#include "conditions/core/LogBooks.h"

#include "conditions/core/LegacyNames.h"

#include "foundation/SafeName.h"
#include "foundation/SaveResult.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace LogBooks {
QStringList list(const QString& booksDir)
{
    // Legacy file names are adopted first, so a book file copied with a Windows-1252 name is
    // listed under its readable name.
    LegacyNames::adopt(booksDir);
    QStringList names;
    for (const QFileInfo& f : QDir(booksDir).entryInfoList({QStringLiteral("*.ini")}, QDir::Files))
        names.append(f.completeBaseName());
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Each call lists the folder again, including the legacy-name pass.
QString find(const QString& booksDir, const QString& name)
{
    for (const QString& n : list(booksDir))
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

CreateResult create(const QString& booksDir, const QString& name)
{
    const QString trimmed = name.trimmed();
    // The name is refused both when SafeName rejects it and when the resulting file path cannot be
    // formed inside booksDir.
    if (!SafeName::isSafe(trimmed) || SafeName::childPath(booksDir, trimmed + QStringLiteral(".ini")).isEmpty())
        return CreateResult::UnsafeName;
    // Duplicates are matched without case, so creating "alkalinity" next to "Alkalinity" returns
    // Exists.
    if (!find(booksDir, trimmed).isEmpty())
        return CreateResult::Exists;
    QDir().mkpath(booksDir);
    return TextFile::writeBytes(booksDir + trimmed + QStringLiteral(".ini"), {}) ? CreateResult::Created
                                                                                 : CreateResult::WriteFailed;
}
QString createMessage(CreateResult result, const QString& booksDir, const QString& name)
{
    const QString trimmed = name.trimmed();
    switch (result) {
    case CreateResult::Created:
        return {};
    case CreateResult::Exists:
        // The message names the stored spelling found on disk, not the spelling that was typed.
        return QStringLiteral("A log book named %1 exists already.").arg(find(booksDir, trimmed));
    case CreateResult::UnsafeName:
        return trimmed.isEmpty() ? QStringLiteral("Enter a name for the new log book.")
                                 : QStringLiteral("%1 cannot be the name of a log book.").arg(trimmed);
    case CreateResult::WriteFailed:
        return SaveResult::failed(booksDir + trimmed + QStringLiteral(".ini")).message();
    }
    return {};
}

QString cleanName(const QString& typed)
{
    QString name = typed;
    // Example: "pH/KH tank" becomes "pH KH tank", and removing the blanks gives "pHKHtank".
    // trimmed() then only drops other whitespace, such as tabs.
    for (const QChar c : QStringLiteral("\\/:?*\"<>|;"))
        name.replace(c, u' ');
    name.remove(u' ');
    return name.trimmed();
}

bool remove(const QString& booksDir, const QString& name)
{
    const QString file = SafeName::childPath(booksDir, name + QStringLiteral(".ini"));
    if (file.isEmpty() || !SafeName::isSafe(name))
        return false;
    // A file that does not exist counts as removed, so deleting twice returns true both times.
    return !QFileInfo::exists(file) || QFile::remove(file);
}

QString removeMessage(const QString& booksDir, const QString& name)
{
    return QStringLiteral("Could not delete \n\r") + booksDir + name + QStringLiteral(".ini");
}

DeletionHold hold(const QString& booksDir)
{
    return DeletionHold(booksDir + QStringLiteral(".deleted/"));
}

std::optional<DeletionHold::Slot> removeHeld(const QString& booksDir, const QString& name, QString* error)
{
    const QString file = SafeName::childPath(booksDir, name + QStringLiteral(".ini"));
    if (file.isEmpty() || !SafeName::isSafe(name) || !QFileInfo::exists(file))
        return std::nullopt;
    // Only the definition file goes into the slot, labelled with the name. A missing file or an
    // unsafe name gives nothing.
    return hold(booksDir).hold(QString::fromLatin1(HeldKind), name, {file}, {}, error);
}

bool restore(const QString& booksDir, const DeletionHold::Slot& slot, QString* error)
{
    // The name check comes before putBack, so a refused restore leaves the slot in place for a
    // later try.
    if (const QString existing = find(booksDir, slot.label); !existing.isEmpty()) {
        if (error)
            *error =
                QStringLiteral("A log book named %1 exists again, so the deleted one cannot come back.").arg(existing);
        return false;
    }
    const DeletionHold books = hold(booksDir);
    if (!books.putBack(slot, error))
        return false;
    (void)books.discard(slot);
    return true;
}

QStringList restoreLeftovers(const QString& booksDir)
{
    QStringList restored;
    for (const DeletionHold::Slot& slot : hold(booksDir).leftovers())
        if (slot.kind == QLatin1String(HeldKind) && restore(booksDir, slot))
            restored.append(slot.label);
    return restored;
}
} // namespace LogBooks

} // namespace conditions
