#include "planner/core/DatabaseBackup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace dayloom {

namespace {
struct Entry
{
    QString path; // on disk
    QString name; // in the archive; folders end with "/"
    bool folder = false;
};

struct ZipHandle
{
    zip_t* z = nullptr;
    ~ZipHandle()
    {
        if (z)
            zip_discard(z);
    }
};

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Every entry of the folders, the first folder's winning a name both hold. The target and
// anything beside it that the save makes are skipped, should a folder hold them.
QList<Entry> collect(const QStringList& folders, const QString& target)
{
    QList<Entry> entries;
    QSet<QString> names;
    const QString targetPath = QFileInfo(target).absoluteFilePath();
    for (const QString& folder : folders) {
        const QFileInfo root(folder);
        if (!root.isDir() || root.isSymLink())
            continue;
        const QDir base(root.absoluteFilePath());
        QDirIterator it(base.absolutePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        QList<Entry> found;
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            if (info.isSymLink() || path.startsWith(targetPath))
                continue;
            if (!info.isDir() && !info.isFile())
                continue; // sockets, pipes, devices
            const bool isFolder = info.isDir();
            const QString name = base.relativeFilePath(path) + (isFolder ? QStringLiteral("/") : QString());
            found.append({path, name, isFolder});
        }
        std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
        for (const Entry& e : found)
            if (!names.contains(e.name)) {
                names.insert(e.name);
                entries.append(e);
            }
    }
    return entries;
}

QString fill(const QString& archive, const QList<Entry>& entries, int* files, const std::function<void(int)>& progress)
{
    int error = 0;
    ZipHandle zip;
    zip.z = zip_open(QFile::encodeName(archive).constData(), ZIP_TRUNCATE, &error);
    if (!zip.z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return why;
    }
    for (const Entry& e : entries) {
        const QByteArray name = e.name.toUtf8();
        zip_int64_t index = -1;
        if (e.folder) {
            index = zip_dir_add(zip.z, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_file(zip.z, QFile::encodeName(e.path).constData(), 0, -1);
            if (!source)
                return QStringLiteral("Could not read %1: %2").arg(e.path, QString::fromUtf8(zip_strerror(zip.z)));
            index = zip_file_add(zip.z, name.constData(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                zip_source_free(source);
            else
                zip_set_file_compression(zip.z, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        }
        if (index < 0)
            return QStringLiteral("Could not add %1: %2").arg(e.path, QString::fromUtf8(zip_strerror(zip.z)));
        struct stat st;
        if (::lstat(QFile::encodeName(e.path).constData(), &st) == 0)
            zip_file_set_external_attributes(zip.z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(st.st_mode & 0xFFFF) << 16);
        if (!e.folder)
            ++*files;
    }
    if (progress)
        zip_register_progress_callback_with_state(
            zip.z, 0.01,
            [](zip_t*, double done, void* state) {
                (*static_cast<const std::function<void(int)>*>(state))(int(done * 100));
            },
            nullptr, const_cast<std::function<void(int)>*>(&progress));
    // The zip library reads the files and writes the archive only here.
    if (zip_close(zip.z) != 0)
        return QString::fromUtf8(zip_strerror(zip.z));
    zip.z = nullptr;
    return {};
}
} // namespace

namespace DatabaseBackup {

Result create(const QString& target, const QStringList& folders, const std::function<void(int)>& progress)
{
    const auto failed = [&target](const QString& why) {
        return Result{false, QStringLiteral("Database not saved: ") + target + u'\n' + why, 0};
    };
    if (QFileInfo(target).isDir())
        return failed(QStringLiteral("a folder of that name exists"));
    const QList<Entry> entries = collect(folders, target);
    // Readable by the owner only: the backup holds every note and setting.
    QByteArray temp = QFile::encodeName(QFileInfo(target).absoluteFilePath()) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return failed(systemError());
    ::close(fd);
    const QString tempPath = QFile::decodeName(temp);
    const auto discard = [&](const QString& why) {
        QFile::remove(tempPath);
        // The zip library's own temporary file ("<temp>.XXXXXX") is gone once zip_close
        // failed; only a kill leaves one behind.
        return failed(why);
    };
    Result result{true, {}, 0};
    if (const QString why = fill(tempPath, entries, &result.files, progress); !why.isEmpty())
        return discard(why);
    // With no entries at all the zip library removes the file instead of writing one.
    if (!QFileInfo::exists(tempPath)) {
        QFile empty(tempPath);
        QByteArray eocd(22, '\0');
        eocd.replace(0, 4, QByteArrayLiteral("PK\x05\x06"));
        if (!empty.open(QIODevice::WriteOnly) || empty.write(eocd) != eocd.size() || !empty.flush())
            return discard(empty.errorString());
    }
    if (!QFile::setPermissions(tempPath, QFile::ReadOwner | QFile::WriteOwner))
        return discard(QStringLiteral("its permissions could not be set"));
    if (!syncToDisk(tempPath))
        return discard(systemError());
    if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0)
        return discard(systemError());
    syncToDisk(QFileInfo(target).absolutePath());
    return result;
}

} // namespace DatabaseBackup

} // namespace dayloom
