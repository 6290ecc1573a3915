#pragma once

#include <QString>

namespace platform {

class ProfileFile;

// Passwords at rest, kept out of every settings file: those files travel inside tank
// files and backups. A secret lives in the user's keyring (a Secret Service on the
// session bus, reached through QtKeychain) when one answers, else in an owner-only file
// in the per-user config folder, which no data root contains. Each program files its
// secrets under its own owner name ("tidewell", "dayloom", "skylift").
//
// Calls may wait for the keyring on a local event loop; make them from the main thread.
// Values are never logged.
namespace Secrets {
enum class Backend
{
    Automatic, // the keyring when it answers, else the file
    Keyring,
    File,
};

// The stored value; empty when there is none or neither place answers.
QString read(const QString& owner, const QString& name);
// Stores value (an empty value removes the entry). False when no place took it.
bool write(const QString& owner, const QString& name, const QString& value);

// A password still written in a settings file moves into the store and its line in the
// file is blanked; returns the password. When the store cannot take it, the file keeps it.
QString takeFromFile(const QString& owner, ProfileFile& file, const QString& section, const QString& name);

// Where this process keeps secrets now (Keyring or File once decided).
Backend backend();
// Pins the place (tests, setups without a keyring); Automatic probes the keyring again.
// Forgets what was read so far.
void useBackend(Backend backend);

// The owner-only file used when no keyring answers.
QString fallbackFile();
} // namespace Secrets

} // namespace platform
