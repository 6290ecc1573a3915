/*
 * Holds the uploader's folder paths, each filled once by the constructor from the install folder
 * and the platform's standard folders.
 */
#pragma once

#include <QString>

namespace foundation {

// The uploader's table of folders.
class TUploaderDir
{
public:
    explicit TUploaderDir(const QString& installDir);

    QString AppDir;
    QString CompanyDir;
    QString UserAppDir;
    QString CommonAppDir;
    QString TempDir;
    QString WorkDir;
    QString BuildDir;
    QString ConfigDir;
    QString LogDir;
};

} // namespace foundation
