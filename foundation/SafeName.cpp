/*
 * Checks that a name is a single path segment and joins it to a folder. It also resolves a
 * relative path on disk segment by segment, ignoring case. folderIn builds on that lookup, so an
 * existing folder whose spelling differs only in case is reused and no duplicate is made beside
 * it.
 */
#include "foundation/SafeName.h"

#include <QDir>
#include <QFileInfo>

namespace foundation {

namespace SafeName {
bool isSafe(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() == 0)
            return false;
    // A ':' as the second character, as in "C:", would name a drive even without a separator.
    if (name.size() >= 2 && name.at(1) == u':')
        return false;
    return true;
}

QString childPath(const QString& folder, const QString& name)
{
    if (!isSafe(name))
        return {};
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString findCaseInsensitive(const QString& base, const QString& relative)
{
    QString current = base.endsWith(u'/') ? base.chopped(1) : base;
    const QString exact = current + u'/' + relative;
    // The exact spelling is tried first, so the directory walk only runs when it is missing.
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList parts = QString(relative).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString next = current + u'/' + part;
        // For each segment the exact spelling wins; otherwise the first listed entry equal to it
        // ignoring case is taken, so among several case variants the listing order decides.
        if (!QFileInfo::exists(next)) {
            const QStringList entries =
                QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = current + u'/' + e;
                    break;
                }
            }
        }
        // A segment with no match at all ends the walk and yields the exact path, which then does
        // not exist.
        if (!QFileInfo::exists(next))
            return exact;
        current = next;
    }
    return current;
}

QString folderIn(const QString& parent, const QString& name)
{
    const QString base = parent.endsWith(u'/') ? parent : parent + u'/';
    const QString found = findCaseInsensitive(base, name);
    // Only a directory counts: a file with that name, or no match, falls back to parent + name +
    // "/". For example, with "report/" on disk, name "Report" gives parent + "report/".
    if (QFileInfo(found).isDir())
        return found.endsWith(u'/') ? found : found + u'/';
    return base + name + u'/';
}
} // namespace SafeName

} // namespace foundation
