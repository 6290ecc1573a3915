#pragma once

#include <QString>

namespace foundation {
class TDir;
}
namespace foundation {
class TLog;
}

namespace tidewell {

// Copies the data folders of older layouts (inside the install folder and the all-users
// folder) into the per-user data root, logging what was copied.
class Migration
{
public:
    Migration(const foundation::TDir& dir, const foundation::TLog& log) : m_dir(dir), m_log(log) {}

    static QString confirmText(const QString& userDataDir);
    static QString doneText();

    // Runs every copy; the caller has asked the first question already.
    void Run();
    // One copy: merges source's contents into target; logs "Copied ..." when it did.
    bool MigrateFolder(const QString& source, const QString& target);

private:
    const foundation::TDir& m_dir;
    const foundation::TLog& m_log;
};

} // namespace tidewell
