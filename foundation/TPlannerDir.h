#pragma once

#include <QString>
#include <QStringList>

namespace foundation {

// The planner's table of folders.
class TPlannerDir
{
public:
    explicit TPlannerDir(const QString& installDir);

    // Empty when the table was built; otherwise the message the planner shows
    // ("Could not find MyDocuments folder location." or a failed create).
    QString Problem;
    // "Dir : " + path lines, in the order the planner logs them.
    QStringList dirLines() const;
    // DocDir + name + "/calendar/", both levels created; empty when name is unsafe.
    QString CalendarDirFor(const QString& name);

    QString DocDir;
    QString AppDir;
    QString CompanyDir;
    QString UserAppDir;
    QString DbDir;
    QString ConfigDir;
    QString LogDir;
    QString BuildDir;
    QString HelpDir;
    QString IconDir;
    QString FoldersDir;
    QString BrandDir;
    QString JournalDir;
    QString DecisionDir;
};

} // namespace foundation
