/*
 * Fuzzes the publish settings file. The input bytes become conf.ini in a fresh folder, and each
 * raw value is checked to survive escaping. The settings are then loaded, saved and loaded again
 * and compared field by field.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "host/core/PublishSettings.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"

using namespace platform;
using namespace tidewell;

namespace Fuzz {
// The publish editor's "conf.ini": read (old raw values, escaped values, scrambled
// passwords), saved and read again. What was read survives the save unchanged, and every
// value, escaped and read back, is itself again.
int confIni(const uint8_t* data, size_t size)
{
    // The static initializer switches secrets to the file backend on the first call only, before
    // any load or save.
    static const bool fileStore = [] {
        Secrets::useBackend(Secrets::Backend::File);
        return true;
    }();
    (void)fileStore;
    const QString folder = freshFolder(QStringLiteral("confini"));
    writeBytes(PublishSettings::fileName(folder), data, size);

    ProfileFile raw(PublishSettings::fileName(folder));
    for (const QString& section : raw.sections()) {
        for (const QString& key : raw.keys(section)) {
            // Values are unescaped first, so the round trip is checked on whatever text a file can
            // decode to.
            const QString value = ConfValue::unescape(raw.readString(section, key));
            FUZZ_CHECK(ConfValue::unescape(ConfValue::escape(value)) == value);
        }
    }

    PublishSettings first;
    first.load(folder, QStringLiteral("/build/"));
    // A failed save breaks the rule, so every input must yield settings that can be saved.
    FUZZ_CHECK(first.save(folder).ok());
    PublishSettings second;
    second.load(folder, QStringLiteral("/build/"));
    FUZZ_CHECK(second.URL == first.URL);
    FUZZ_CHECK(second.Host == first.Host);
    FUZZ_CHECK(second.Directory == first.Directory);
    FUZZ_CHECK(second.UserID == first.UserID);
    FUZZ_CHECK(second.Passive == first.Passive);
    FUZZ_CHECK(second.EncyptPassword == first.EncyptPassword);
    FUZZ_CHECK(second.MFTP == first.MFTP);
    FUZZ_CHECK(second.Password == first.Password);
    FUZZ_CHECK(second.ProxyEnabled == first.ProxyEnabled);
    FUZZ_CHECK(second.ProxyHost == first.ProxyHost);
    FUZZ_CHECK(second.ProxyUser == first.ProxyUser);
    FUZZ_CHECK(second.ProxyPort == first.ProxyPort);
    FUZZ_CHECK(second.ProxyPassword == first.ProxyPassword);
    FUZZ_CHECK(second.ProxyType == first.ProxyType);
    // After the save, the plain Password key under FTP must be empty, so that key never holds the
    // password.
    FUZZ_CHECK(ProfileFile(PublishSettings::fileName(folder))
                   .readString(QStringLiteral("FTP"), QStringLiteral("Password"))
                   .isEmpty());
    return 0;
}
} // namespace Fuzz
