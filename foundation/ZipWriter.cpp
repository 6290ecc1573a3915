#include "foundation/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace foundation {

namespace {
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

QString zipError(zip_t* z)
{
    return QString::fromUtf8(zip_strerror(z));
}

bool syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Where a write is made before it takes the target's name: a hidden file with a marker no
// user's file carries (".Reef.aqu.partial-XXXXXX"), so files beside the target such as
// "Reef.aqu.sha256" or "Reef.aqu.README" are never taken for leftovers.
QString partialPrefix(const QString& target)
{
    const QFileInfo info(target);
    return info.absolutePath() + u'/' + u'.' + info.fileName() + QStringLiteral(".partial-");
}

// A write that was killed leaves the partial ("<prefix>XXXXXX") and maybe the zip library's
// own copy of it ("<prefix>XXXXXX.XXXXXX"). Only files of exactly that shape that this user
// owns are removed, links never.
void removeStalePartials(const QString& target)
{
    const QFileInfo prefix(partialPrefix(target));
    const QRegularExpression shape(
        QStringLiteral("^%1[A-Za-z0-9]{6}(\\.[A-Za-z0-9]{6})?$").arg(QRegularExpression::escape(prefix.fileName())));
    const QFileInfoList siblings =
        QDir(prefix.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& sibling : siblings) {
        if (shape.match(sibling.fileName()).hasMatch() && !sibling.isSymLink() && sibling.ownerId() == ::getuid())
            QFile::remove(sibling.absoluteFilePath());
    }
}

zip_int64_t addEntry(zip_t* z, const ZipWriter::Entry& e, QString* why)
{
    const QByteArray name = e.name.toUtf8();
    if (e.folder) {
        const zip_int64_t index = zip_dir_add(z, name.constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0)
            *why = QStringLiteral("Could not add %1: %2").arg(e.path, zipError(z));
        return index;
    }
    zip_source_t* source = zip_source_file(z, QFile::encodeName(e.path).constData(), 0, -1);
    if (!source) {
        *why = QStringLiteral("Could not read %1: %2").arg(e.path, zipError(z));
        return -1;
    }
    const zip_int64_t index = zip_file_add(z, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        *why = QStringLiteral("Could not add %1: %2").arg(e.path, zipError(z));
        return -1;
    }
    zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    return index;
}

// What the zip library's callbacks share: the caller's progress and whether it asked to stop.
// The library counts its progress in entries, each taking an equal share, so one large photo
// among many notes would be a short jump at the end; the bytes before each entry turn its
// count into a share of the bytes.
struct Watch
{
    const platform::Progress& progress;
    QList<qint64> before{0}; // bytes of the entries before entry i; the last is the total
    int told = -1;
    bool stop = false;

    void tell(double done)
    {
        const qsizetype count = before.size() - 1;
        const double at = std::clamp(done, 0.0, 1.0) * double(count);
        const qsizetype entry = std::min<qsizetype>(qsizetype(at), std::max<qsizetype>(count - 1, 0));
        const qint64 total = before.last();
        const int percent =
            total > 0 && count > 0
                ? int(100 * (double(before[entry]) + (at - double(entry)) * double(before[entry + 1] - before[entry])) /
                      double(total))
                : int(done * 100);
        if (percent == told || stop)
            return;
        told = percent;
        stop = !progress(std::min(percent, 100));
    }
};

// Empty when written; "cancelled" is told apart by the watch.
QString fill(const QString& archive, const QList<ZipWriter::Entry>& entries, Watch& watch)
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
    for (const ZipWriter::Entry& e : entries) {
        QString why;
        const zip_int64_t index = addEntry(zip.z, e, &why);
        if (index < 0)
            return why;
        struct stat st;
        const bool known = ::lstat(QFile::encodeName(e.path).constData(), &st) == 0;
        if (known)
            zip_file_set_external_attributes(zip.z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(st.st_mode & 0xFFFF) << 16);
        watch.before.append(watch.before.last() + (known && !e.folder ? qint64(st.st_size) : 0));
    }
    if (watch.progress) {
        // Progress is told once per hundredth of the bytes; the library asks far more often
        // whether to stop, so that answer is the one kept from the last report.
        zip_register_progress_callback_with_state(
            zip.z, 0.0001, [](zip_t*, double done, void* state) { static_cast<Watch*>(state)->tell(done); }, nullptr,
            &watch);
        zip_register_cancel_callback_with_state(
            zip.z, [](zip_t*, void* state) { return static_cast<Watch*>(state)->stop ? 1 : 0; }, nullptr, &watch);
    }
    // The zip library reads the files and writes the archive only here.
    if (zip_close(zip.z) != 0)
        return zipError(zip.z);
    zip.z = nullptr;
    return {};
}
} // namespace

namespace ZipWriter {

QByteArray emptyArchive()
{
    QByteArray eocd(22, '\0');
    eocd.replace(0, 4, QByteArrayLiteral("PK\x05\x06"));
    return eocd;
}

SaveResult write(const QString& target, const QList<Entry>& entries, const platform::Progress& progress)
{
    removeStalePartials(target);
    // mkstemp makes the file readable by its owner only: archives hold private notes.
    QByteArray temp = QFile::encodeName(partialPrefix(target)) + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return SaveResult::failed(target, systemError());
    ::close(fd);
    const QString tempPath = QFile::decodeName(temp);
    const auto discard = [&](const QString& why) {
        // The zip library's own temporary file is gone once zip_close failed; only a kill
        // leaves one behind, and the next write removes it.
        QFile::remove(tempPath);
        return SaveResult::failed(target, why);
    };
    Watch watch{progress};
    if (const QString why = fill(tempPath, entries, watch); !why.isEmpty() || watch.stop) {
        const SaveResult failed = discard(why);
        return watch.stop ? SaveResult::cancelled() : failed;
    }
    // With no entries the zip library removes the file instead of writing one.
    if (!QFileInfo::exists(tempPath)) {
        QFile empty(tempPath);
        const QByteArray eocd = emptyArchive();
        if (!empty.open(QIODevice::WriteOnly) || empty.write(eocd) != eocd.size() || !empty.flush())
            return discard(empty.errorString());
    }
    // Whatever mode the zip library gave its copy, the archive is the owner's alone.
    if (!QFile::setPermissions(tempPath, QFile::ReadOwner | QFile::WriteOwner))
        return discard(QStringLiteral("its permissions could not be set"));
    // On the disk before it takes the target's name, so a crash leaves the old file or the new one.
    if (!syncToDisk(tempPath))
        return discard(systemError());
    if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0)
        return discard(systemError());
    syncToDisk(QFileInfo(target).absolutePath());
    return SaveResult::saved();
}

} // namespace ZipWriter

} // namespace foundation
