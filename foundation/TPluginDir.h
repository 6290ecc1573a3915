#pragma once

#include <QString>
#include <QStringList>

namespace foundation {

class TLevelLog;

// A plug-in's table of folders, built from the host's install folder and the plug-in's name.
class TPluginDir
{
public:
    TPluginDir(const QString& hostInstallDir, const QString& name);

    // base + "user_data/" (UserAppDir when base is empty); seeds the plug-in's folders and,
    // when a log is given, writes the "dir.*" lines.
    void SetDataRoot(const QString& base, TLevelLog* log = nullptr);

    // Quoted names with every ".ini" removed.
    QString ListFiles(const QString& folder, const QString& mask) const;
    // Deletes all "*.html" of ReportDir and all "*.jpg" of ReportImageDir, ignoring failures.
    void clearReports() const;

    QString Name;
    QString DataRoot;
    QString AppDir;
    QString CompanyDir;
    QString UserAppDir;
    QString CommonAppDir;
    QString PluginDir;
    QString ConfigDir;
    QString NotesDir;
    QString AppIniFile;
    QString AquariumsIniFile;
    QString DataDir;
    QString ReportDir;
    QString OwnConfigDir;
    QString BooksDir;
    QString LogDir;
    QString ReportImageDir;
    QString TemplateDir;
    QString DefaultReportDir; // no trailing "/"
    QString DefaultConfigDir;
    QString DefaultDataDir;
    QString DefaultBooksDir;
};

} // namespace foundation
