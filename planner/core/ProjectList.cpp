/*
 * Reads, writes and combines the project list kept in the Config folder. loadFile() keeps blank
 * lines and usable names, sets the rest aside, and falls back to designed() when nothing usable is
 * left. save() never writes a blank list. The remaining functions walk the entries and read each
 * one's calendar day file through ProjectFolders and DayFile: rollUp for the part below the
 * selected entry, and dayTextOfAll for every entry.
 */
#include "planner/core/ProjectList.h"

#include "planner/core/DayFile.h"
#include "planner/core/ProjectFolders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace ProjectList {
QStringList designed()
{
    return {QStringLiteral("@Life"),
            QStringLiteral("Work"),
            QStringLiteral("Family"),
            QStringLiteral("Fun"),
            QString(),
            QStringLiteral("@Projects"),
            QStringLiteral("Project1"),
            QStringLiteral("Project2"),
            QStringLiteral("Project3"),
            QString(),
            QStringLiteral("@School"),
            QStringLiteral("Math"),
            QStringLiteral("English")};
}

bool isCategory(const QString& entry)
{
    // An "@" anywhere in the text marks a category, not only a leading one.
    return entry.contains(u'@');
}

QString displayName(const QString& entry)
{
    return entry.trimmed().remove(u'@');
}

bool isBlank(const QStringList& entries)
{
    for (const QString& e : entries)
        if (!e.trimmed().isEmpty())
            return false;
    return true;
}

QString listPath(const QString& configDir)
{
    return configDir + QStringLiteral("Projects.txt");
}

QString userBackupPath(const QString& configDir)
{
    return configDir + QStringLiteral("ProjectsUserBackup.txt");
}

Loaded loadFile(const QString& path)
{
    Loaded result;
    const auto lines = QFileInfo(path).isFile() ? TextFile::readLines(path) : std::nullopt;
    if (!lines || isBlank(*lines)) {
        result.entries = designed();
        return result;
    }
    for (const QString& line : *lines) {
        const QString name = line.trimmed();
        bool control = false;
        // A control character other than tab sends the line to skipped, whatever isUsableName
        // would say.
        for (QChar c : name)
            control = control || (c.unicode() < 32 && c != u'\t');
        // Kept lines stay untrimmed, so their indentation is written back unchanged on save.
        if (name.isEmpty() || (!control && ProjectFolders::isUsableName(name)))
            result.entries.append(line);
        else
            result.skipped.append(line);
    }
    // A file holding only unsafe names also ends here: the designed list with fromFile false,
    // while skipped still lists those names.
    if (isBlank(result.entries))
        result.entries = designed();
    else
        result.fromFile = true;
    return result;
}

Loaded load(const QString& configDir)
{
    return loadFile(listPath(configDir));
}

SaveResult save(const QString& configDir, const QStringList& entries)
{
    if (isBlank(entries))
        return SaveResult::saved();
    if (SaveResult saved = TextFile::writeLines(listPath(configDir), entries); !saved)
        return saved;
    // The backup is written only after Projects.txt succeeded, and only for more than two lines,
    // blank spacers counted.
    if (entries.size() > 2)
        return TextFile::writeLines(configDir + QStringLiteral("ProjectsBackup.txt"), entries);
    return SaveResult::saved();
}

QStringList foundFolders(const QString& documentsDir)
{
    return QDir(documentsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

QStringList rebuilt(const QStringList& entries, const QString& documentsDir)
{
    return entries + foundFolders(documentsDir);
}

QStringList refusedNames(const QStringList& entries)
{
    QStringList refused;
    for (int line : refusedLines(entries))
        refused.append(entries.at(line).trimmed());
    return refused;
}

QList<int> refusedLines(const QStringList& entries)
{
    QList<int> lines;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (!entries.at(i).trimmed().isEmpty() && !ProjectFolders::isUsableName(entries.at(i)))
            lines.append(int(i));
    return lines;
}

SaveResult writeUserBackup(const QString& configDir, const QStringList& entries)
{
    return TextFile::writeLines(userBackupPath(configDir), entries);
}

std::optional<Loaded> restoreUserBackup(const QString& configDir)
{
    if (!QFileInfo(userBackupPath(configDir)).isFile())
        return std::nullopt;
    Loaded loaded = loadFile(userBackupPath(configDir));
    // The restored list goes to Projects.txt even when loadFile fell back to designed() for a
    // blank backup.
    loaded.written = TextFile::writeLines(listPath(configDir), loaded.entries);
    return loaded;
}

QList<RollUpLine> rollUp(const QStringList& entries, int selected, const QString& documentsDir, const QDate& day,
                         const QString& ownFile)
{
    QList<RollUpLine> out;
    // An out-of-range selection, such as -1, starts at the first entry.
    const int start = selected >= 0 && selected < entries.size() ? selected : 0;
    const QString ownPath = QFileInfo(ownFile).absoluteFilePath();
    for (int i = start; i < entries.size(); ++i) {
        const QString entry = entries.at(i).trimmed();
        // The start entry may itself be a category. Selecting @Projects in the designed list walks
        // Project1 to Project3 and stops at @School.
        if (i > start && isCategory(entry))
            break;
        const QString folder = ProjectFolders::calendarFolder(documentsDir, entry);
        if (folder.isEmpty())
            continue;
        const QString file = DayFile::path(folder, day);
        // The page's own file is compared by absolute path and left out, so the roll-up does not
        // repeat the page above it.
        if (QFileInfo(file).absoluteFilePath() == ownPath)
            continue;
        const QStringList lines = DayFile::readOrEmpty(file);
        if (lines.isEmpty())
            continue;
        // The header text drops every "@"; the project field keeps the trimmed entry as it is.
        out.append({QLatin1Char('[') + QString(entry).remove(u'@') + QLatin1Char(']'), entry, true});
        for (const QString& line : lines)
            out.append({line, entry, false});
    }
    return out;
}

QString dayTextOfAll(const QStringList& entries, const QString& documentsDir, const QDate& day)
{
    QStringList blocks;
    for (const QString& raw : entries) {
        const QString entry = raw.trimmed();
        const QString project = ProjectFolders::projectFolder(documentsDir, entry);
        // Entries without an existing project folder are skipped before any day file is looked at.
        if (project.isEmpty() || !QFileInfo(project).isDir())
            continue;
        const QString file = DayFile::path(ProjectFolders::calendarFolder(documentsDir, entry), day);
        if (DayFile::isBlank(file))
            continue;
        const QString text = TextFile::read(file).value_or(QString()).trimmed();
        // Lone CRs separate parts: two entries give "[A]\rtextA\r\r[B]\rtextB".
        blocks.append(QLatin1Char('[') + entry + QStringLiteral("]\r") + text);
    }
    return blocks.join(QStringLiteral("\r\r"));
}
} // namespace ProjectList

} // namespace dayloom
