#pragma once

#include <QString>
#include <QStringList>

namespace foundation {

// The host's table of folders. Every path ends with "/" unless noted.
class TDir
{
public:
    // Builds the table from the install folder (the executable's folder), creates the
    // folders that must exist and seeds the default data root.
    explicit TDir(const QString& installDir);

    // Points every data-root field at base + "user_data/" (UserAppDir when base is empty),
    // seeds and creates its folders.
    void SetDataRoot(const QString& base = QString());

    bool CopyFolder(const QString& source, const QString& target, QChar confirm = u'F') const;
    QString ListFiles(const QString& folder, const QString& mask) const;
    QString ListFilesQuoted(const QString& folder, const QString& mask) const;
    QString ListFilesDated(const QString& folder, const QString& mask) const;
    QString ListFolders(const QString& folder, const QString& mask) const;
    bool DeleteFolderFlat(const QString& folder) const;
    bool DeleteFileForced(const QString& file) const;
    bool DeleteTree(const QString& folder) const;
    void OpenInShell(const QString& path) const;
    void OpenUrl(const QString& address) const;
    // No elevation on this system: the program is started normally.
    bool RunElevated(const QString& program, const QStringList& parameters = {}) const;
    bool BrowseForFolder(const QString& title, const QString& initialPath, QString& chosen) const;
    // Refuses command lines over 512 characters.
    bool RunAndWait(const QString& program, const QStringList& arguments) const;

    QString DataRoot; // the folder holding config/, Report/, notes/...
    // True when the default data root did not exist before this object seeded it: the
    // account's first start.
    bool FirstStart = false;
    QString AppDir;
    QString CompanyDir;
    QString UserAppDir;
    QString CommonAppDir;
    QString LogDir;
    QString ConfigDir;
    QString SoundDir;
    QString TempDir;
    QString IconDir;
    QString ReportDir;
    QString BlogDir;
    QString WebDir;
    QString DefaultReportDir; // no trailing "/"
    QString DefaultConfigDir; // no trailing "/"
    QString DefaultBlogDir;   // no trailing "/"
    QString HelpDir;
    QString BuildDir;
    QString FtpConfigDir;
    QString NotesDir;
    QString UserDataDir;
    QString DataPluginDir;
    QString PluginDir;
    QString RelRoot;
    QString TodoReportDir;
    QString ConditionsReportDir;
    QString InventoryReportDir;
    QString ReportImageDir;
    QString TodoReportLink;
    QString ConditionsReportLink;
    QString InventoryReportLink;
};

} // namespace foundation
