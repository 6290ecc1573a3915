#pragma once

#include "foundation/SaveResult.h"
#include "platform/Progress.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {
class NamedLock;
}
namespace foundation {
class TDir;
}
namespace foundation {
class TLog;
}

namespace tidewell {

// The tank-file manager: which data root is in use (the default one or the unpacked
// copy of a tank file), and opening, starting, saving and remembering tank files.
class TfrmFile
{
public:
    struct Hooks
    {
        // The data root moved to base ("" = the default); tellPlugins as the caller asked.
        std::function<void(const QString& base, bool tellPlugins)> dataRootChanged;
        // Long work is starting or ending (a wait window); empty text ends it.
        std::function<void(const QString& text)> busy;
        // Opening or saving progress, 0..100; false asks to stop, which leaves the data root
        // and any earlier file as they were.
        platform::Progress progress;
    };

    TfrmFile(foundation::TDir& dir, foundation::TLog& log, Hooks hooks = {});
    ~TfrmFile();

    void UseDefault(bool tellPlugins);
    bool NewFile();
    bool OpenDialog();
    bool OpenFile(const QString& path);
    // Each save says what happened to the user (a failure names the file) and returns it.
    foundation::SaveResult Save();
    foundation::SaveResult SaveAs();
    foundation::SaveResult WriteTo(const QString& path);
    void Forget();
    void RememberRecent(const QString& path);
    // A working folder under TempDir named name, locked for this program; a folder another
    // running program holds is left alone and a numbered sibling used. An empty string when
    // no folder could be made.
    QString MakeWorkDir(const QString& name);

    // "new file", the file name, or "File:Default".
    QString label() const { return m_label; }

    // True when a tank file is open and its working folder changed since it was opened,
    // started or last saved: a file or folder added, removed or written.
    bool hasChanges() const;
    // The working folder as it is now counts as saved: for what the program itself writes
    // while it shows a file it just opened.
    void markUnchanged();

    QString WorkDir;
    QString CurrentPath;
    QString CurrentName;
    bool HasFile = false;
    // A copy of a tank file another running program has open: saving it asks for another name.
    bool ReadOnly = false;
    QStringList Recent; // most recent first, at most five

private:
    void SwitchTo(const QString& base, bool tellPlugins);
    void loadRecent();
    QString recentFile() const;
    QString workDirName(const QString& path) const;
    static std::unique_ptr<platform::NamedLock> lockWorkDir(const QString& folderName);
    // Whether this program may write the tank file at path: it holds the file's lock already,
    // or takes it now into taken; false when another running program holds it.
    bool claimTankFile(const QString& path, std::unique_ptr<platform::NamedLock>& taken) const;
    static QString lockNameOf(const QString& path);
    // Every path under the working folder with its size and modification time, hashed.
    QByteArray workState() const;

    foundation::TDir& m_dir;
    foundation::TLog& m_log;
    Hooks m_hooks;
    QString m_label = QStringLiteral("File:Default");
    std::unique_ptr<platform::NamedLock> m_workLock; // the working folder in use
    std::unique_ptr<platform::NamedLock> m_madeLock; // the folder MakeWorkDir made, until it is used
    QString m_madePath;
    QByteArray m_savedState;                         // workState() when the folder was last opened or saved
    std::unique_ptr<platform::NamedLock> m_fileLock; // the open tank file, unless ReadOnly
    QString m_fileLockName;
};

} // namespace tidewell
