#include "platform/StandardFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

namespace {
QMutex eventsMutex;
QStringList events;

// Why a folder must not hold the temporary files; empty when it may. Only a real folder
// (not a link) that this user owns and nobody else can enter will do.
QString unsafeReason(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("it cannot be read");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("it is a link");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("it is not a folder");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if ((st.st_mode & 07777) != 0700)
        return QStringLiteral("its mode is %1, not 0700").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

// A new folder with a random name under base, made 0700 by mkdtemp; empty when none can be made.
QString makeUnique(const QString& base)
{
    QByteArray pattern = QFile::encodeName(StandardFolders::withSlash(base)) + QByteArrayLiteral("quillfen-") +
                         QByteArray::number(::geteuid()) + QByteArrayLiteral("-XXXXXX");
    if (!::mkdtemp(pattern.data()))
        return {};
    return StandardFolders::withSlash(QFile::decodeName(pattern));
}

void noteRefusals(const QStringList& refusals, const QString& used)
{
    if (refusals.isEmpty())
        return;
    const QMutexLocker lock(&eventsMutex);
    for (const QString& refusal : refusals) {
        const QString event = QStringLiteral("dir.temp refused ") + refusal + QStringLiteral("; using ") + used;
        qWarning().noquote() << event;
        events.append(event);
    }
}

// The fixed name under base when it is (or can be made) safe, else an earlier random
// folder of ours that is still safe, else a new one.
QString choosePrivate(const QString& base, const QString& fixedName)
{
    QStringList refusals;
    auto check = [&refusals](const QString& path) {
        const QString reason = unsafeReason(path);
        if (!reason.isEmpty())
            refusals.append(path + QStringLiteral(": ") + reason);
        return reason.isEmpty();
    };
    QString used;
    if (!fixedName.isEmpty()) {
        const QString fixed = StandardFolders::withSlash(base) + fixedName;
        ::mkdir(QFile::encodeName(fixed).constData(), 0700);
        if (check(fixed))
            used = StandardFolders::withSlash(fixed);
    }
    if (used.isEmpty()) {
        const QString prefix = QStringLiteral("quillfen-%1-*").arg(::geteuid());
        const QFileInfoList found = QDir(base).entryInfoList(
            QStringList{prefix}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& info : found) {
            if (check(info.filePath())) {
                used = StandardFolders::withSlash(info.filePath());
                break;
            }
        }
    }
    if (used.isEmpty())
        used = makeUnique(base);
    noteRefusals(refusals, used);
    return used;
}
} // namespace

namespace StandardFolders {
QString withSlash(const QString& path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString userData()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(dir);
    return withSlash(dir);
}

QString commonData()
{
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        QFileInfo info(dir);
        if (info.isDir() && info.isWritable())
            return withSlash(dir);
    }
    return {};
}

QString documents()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        return {};
    QDir().mkpath(dir);
    return withSlash(dir);
}

QString userConfig()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(dir);
    return withSlash(dir);
}

QString privateTemp()
{
    // The suite empties and deletes folders in its temporary folder by name, so it never
    // works in a shared folder directly, nor in one another user could have made.
    const QString runtimeBase = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeBase.isEmpty() && QFileInfo(runtimeBase).isDir())
        return choosePrivate(runtimeBase, QStringLiteral("quillfen"));
    // Without a runtime folder the name in the shared temporary folder is a random one.
    return choosePrivate(QDir::tempPath(), QString());
}

QStringList takeTempEvents()
{
    const QMutexLocker lock(&eventsMutex);
    return std::exchange(events, {});
}

QString runtime()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = privateTemp();
    return withSlash(dir);
}
} // namespace StandardFolders

} // namespace platform
