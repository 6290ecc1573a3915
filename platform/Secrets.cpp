/*
 * Stores passwords by owner and name, either in the user's keyring through QtKeychain or in an
 * owner-only INI fallback file that holds the values in Base64. The store is chosen once per
 * process: a choice pinned by useBackend() wins; otherwise the first keyring call that gets an
 * answer settles on Keyring, and one with no answer or no session bus settles on File. Every value
 * read or written is cached by owner and name, so repeated reads skip the store and writing an
 * unchanged value does nothing. A keyring read that finds nothing moves a copy left in the file
 * into the keyring.
 */
#include "platform/Secrets.h"

#include "platform/ProfileFile.h"
#include "platform/StandardFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QTimer>

#include <memory>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcSecrets, "quillfen.secrets")

using Secrets::Backend;

// A locked keyring asks the user for its password; give them time to answer.
constexpr int KeyringWaitMs = 60000;

Backend g_pinned = Backend::Automatic;
Backend g_decided = Backend::Automatic; // Automatic: not decided yet
// Cleared by useBackend(), so after a switch no value is answered from what the old store gave.
QHash<QString, QString> g_known;        // what this process read or wrote, by owner/name

QString cacheKey(const QString& owner, const QString& name)
{
    return owner + u'/' + name;
}

QString serviceOf(const QString& owner)
{
    return QStringLiteral("Quillfen/") + owner;
}

// A Secret Service can only answer on a session bus.
bool keyringReachable()
{
    // The keyring job waits in a QEventLoop, which needs an application object; without one the
    // keyring is not tried.
    if (!QCoreApplication::instance())
        return false;
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

struct Outcome
{
    bool finished = false;
    bool answered = false; // the keyring replied, whatever it said
    bool ok = false;
    bool missing = false;
    QString value;
    QString why;
};

// Runs one keyring job to its end. A job that outlives the wait deletes itself when it
// finishes later; its answer is then ignored.
Outcome run(QKeychain::Job* job)
{
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    // The loop is the connection's context, so the connection is dropped once run() returns and a
    // late finish touches neither outcome nor loop.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job* done) {
        const QKeychain::Error error = done->error();
        outcome->finished = true;
        // NoBackendAvailable, NotImplemented and OtherError count as no answer and lead to the
        // file; any other error, EntryNotFound included, still shows that a keyring is there.
        outcome->answered = error != QKeychain::NoBackendAvailable && error != QKeychain::NotImplemented &&
                            error != QKeychain::OtherError;
        outcome->ok = error == QKeychain::NoError;
        outcome->missing = error == QKeychain::EntryNotFound;
        outcome->why = done->errorString();
        if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(done); reader && outcome->ok)
            outcome->value = reader->textData();
        loop.quit();
    });
    job->setAutoDelete(true);
    job->start();
    QTimer::singleShot(KeyringWaitMs, &loop, &QEventLoop::quit);
    // The job may already have finished during start(); otherwise wait for the finish or the
    // timer, with user input held back.
    if (!outcome->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!outcome->finished)
        outcome->why = QStringLiteral("no answer from the keyring");
    return *outcome;
}

Outcome keyringRead(const QString& owner, const QString& name)
{
    auto* job = new QKeychain::ReadPasswordJob(serviceOf(owner));
    job->setKey(name);
    return run(job);
}

Outcome keyringWrite(const QString& owner, const QString& name, const QString& value)
{
    if (value.isEmpty()) {
        auto* job = new QKeychain::DeletePasswordJob(serviceOf(owner));
        job->setKey(name);
        Outcome o = run(job);
        // Deleting an entry that is not there counts as success, so clearing an absent secret does
        // not fail.
        o.ok = o.ok || o.missing;
        return o;
    }
    auto* job = new QKeychain::WritePasswordJob(serviceOf(owner));
    job->setKey(name);
    job->setTextData(value);
    return run(job);
}

// The file is created owner-only before anything is written into it, so no copy of a
// secret is ever readable by others, not even for a moment.
bool ensureOwnerOnlyFile(const QString& path)
{
    QFile file(path);
    // NewOnly creates the file with owner-only permissions in one step; the permissions are then
    // set again, so an existing file is narrowed too.
    if (!file.exists() && !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QString fileRead(const QString& owner, const QString& name)
{
    const QString path = Secrets::fallbackFile();
    if (!QFileInfo::exists(path))
        return {};
    ProfileFile file(path);
    file.setOwnerOnly(true);
    // Stored as Base64 so blanks at either end and line breaks survive the profile format.
    return QString::fromUtf8(QByteArray::fromBase64(file.readString(owner, name).toLatin1()));
}

bool fileWrite(const QString& owner, const QString& name, const QString& value)
{
    const QString path = Secrets::fallbackFile();
    // Clearing a value never creates the file, and an absent key is not rewritten.
    if (value.isEmpty() && !QFileInfo::exists(path))
        return true;
    if (!ensureOwnerOnlyFile(path))
        return false;
    ProfileFile file(path);
    file.setOwnerOnly(true);
    if (value.isEmpty())
        return !file.valueExists(owner, name) || file.deleteKey(owner, name);
    return file.writeString(owner, name, QString::fromLatin1(value.toUtf8().toBase64()));
}

void settle(Backend backend, const QString& why = {})
{
    if (g_decided == backend)
        return;
    g_decided = backend;
    if (backend == Backend::File)
        qCInfo(lcSecrets).noquote() << "No keyring answered (" + why + "); passwords are kept in"
                                    << Secrets::fallbackFile();
    else
        qCInfo(lcSecrets) << "Passwords are kept in the user's keyring";
}

// Whether to try the keyring for this call.
bool tryKeyring()
{
    if (g_pinned != Backend::Automatic)
        return g_pinned == Backend::Keyring;
    // Order: pinned choice, then settled decision, then bus check; a reachable but undecided case
    // returns true without settling, so the first real keyring call decides.
    if (g_decided != Backend::Automatic)
        return g_decided == Backend::Keyring;
    if (!keyringReachable()) {
        settle(Backend::File, QStringLiteral("no session bus"));
        return false;
    }
    return true;
}
} // namespace

namespace Secrets {
QString fallbackFile()
{
    const QString dir = StandardFolders::userConfig() + QStringLiteral("Quillfen/");
    QDir().mkpath(dir);
    return dir + QStringLiteral("secrets.ini");
}

Backend backend()
{
    if (g_pinned != Backend::Automatic)
        return g_pinned;
    // Probes only while nothing is decided; any answer, even EntryNotFound, settles on Keyring.
    if (tryKeyring() && g_decided == Backend::Automatic) {
        const Outcome probe = keyringRead(QStringLiteral("Quillfen"), QStringLiteral("probe"));
        settle(probe.answered ? Backend::Keyring : Backend::File, probe.why);
    }
    return g_decided;
}

void useBackend(Backend backend)
{
    g_pinned = backend;
    g_decided = Backend::Automatic;
    g_known.clear();
}

QString read(const QString& owner, const QString& name)
{
    const QString key = cacheKey(owner, name);
    // Empty values are cached too, so a missing secret is looked up once per process.
    if (const auto known = g_known.constFind(key); known != g_known.constEnd())
        return *known;
    QString value;
    if (tryKeyring()) {
        const Outcome got = keyringRead(owner, name);
        if (got.answered) {
            settle(Backend::Keyring);
            value = got.value;
            // A secret stored while no keyring answered moves into the keyring now.
            if (got.missing) {
                const QString left = fileRead(owner, name);
                // The file copy becomes the value only when the keyring took it and the file entry
                // was cleared; otherwise the keyring's empty value is returned and cached.
                if (!left.isEmpty() && keyringWrite(owner, name, left).ok && fileWrite(owner, name, {}))
                    value = left;
            }
            g_known.insert(key, value);
            return value;
        }
        // With the keyring pinned the file is never used; an unanswered read returns empty and is
        // not cached.
        if (g_pinned == Backend::Keyring)
            return {};
        settle(Backend::File, got.why);
    }
    value = fileRead(owner, name);
    g_known.insert(key, value);
    return value;
}

bool write(const QString& owner, const QString& name, const QString& value)
{
    const QString key = cacheKey(owner, name);
    // Only an equal cached value short-circuits; an uncached write always reaches a store.
    if (const auto known = g_known.constFind(key); known != g_known.constEnd() && *known == value)
        return true;
    if (tryKeyring()) {
        const Outcome put = keyringWrite(owner, name, value);
        if (put.answered && put.ok) {
            settle(Backend::Keyring);
            // Never leave an older copy behind in the file.
            fileWrite(owner, name, {});
            g_known.insert(key, value);
            return true;
        }
        if (g_pinned == Backend::Keyring)
            return false;
        // A keyring that answered but refused leaves the decision as it is: this value goes to the
        // file, and the next write tries the keyring again.
        if (put.answered)
            qCWarning(lcSecrets).noquote()
                << "The keyring refused a password (" + put.why + "); it is kept in" << fallbackFile();
        else
            settle(Backend::File, put.why);
    }
    if (!fileWrite(owner, name, value))
        return false;
    g_known.insert(key, value);
    return true;
}
QString takeFromFile(const QString& owner, ProfileFile& file, const QString& section, const QString& name)
{
    const QString found = file.readString(section, name);
    // A value found in the file is moved to the store and cleared in the file only when the store
    // write succeeds; an empty entry falls back to the store.
    if (found.isEmpty())
        return read(owner, name);
    if (write(owner, name, found))
        file.writeString(section, name, QString());
    return found;
}

} // namespace Secrets

} // namespace platform
