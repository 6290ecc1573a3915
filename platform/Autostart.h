#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Start at logon: an XDG autostart entry "$XDG_CONFIG_HOME/autostart/<program>.desktop".
// The entry passes LogonArgument, so a program knows it was started at logon.
namespace Autostart {
inline constexpr const char* LogonArgument = "--at-logon";

QString entryPath(const QString& program);
bool exists(const QString& program);
bool add(const QString& program, const QString& executable, const QString& displayName);
// error, when given, receives why the entry could not be removed.
bool remove(const QString& program, QString* error = nullptr);
// True when the arguments carry the logon marker (and strips it from them).
bool takeLogonMarker(QStringList& arguments);
} // namespace Autostart

} // namespace platform
