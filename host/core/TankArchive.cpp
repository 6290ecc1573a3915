/*
 * Packs a folder into a zip tank file with ZipWriter and unpacks one with libzip under size, count
 * and ratio limits. extract opens the archive, has checkEntries vet every entry's name, kind and
 * declared size and the target disk's free space before writing anything, then streams each entry
 * through one buffer while checking the real byte counts against the same limits. Made records
 * every file and folder extraction creates and removes them in reverse order unless keep is
 * reached, so a failure or cancellation leaves no partial output. Progress is reported in whole
 * percent.
 */
#include "host/core/TankArchive.h"

#include "foundation/ZipWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <sys/stat.h>
#include <zip.h>

using namespace foundation;

namespace tidewell {

namespace {
// zip_discard closes the archive without writing anything back, on every return path of extract.
struct ZipCloser
{
    zip_t* z = nullptr;
    ~ZipCloser()
    {
        if (z)
            zip_discard(z);
    }
};

QString zipError(zip_t* z)
{
    return QString::fromUtf8(zip_strerror(z));
}

bool safeEntryName(const QString& name)
{
    // Rejects names that could land outside the target: empty, absolute, with a backslash or NUL,
    // or with a drive letter such as "C:x".
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return false;
    if (name.size() >= 2 && name.at(1) == u':')
        return false;
    // Only a whole ".." component is refused: "a/../b" fails while "a..b/c" passes.
    for (const QString& part : name.split(u'/'))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

bool isSymlinkEntry(zip_t* z, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0)
        return false;
    // Unix archives keep st_mode in the upper 16 bits of the external attributes; entries from
    // other systems, or with unreadable attributes, never count as links.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

QFile::Permissions unixPermissions(zip_t* z, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0 || opsys != ZIP_OPSYS_UNIX)
        return {};
    // Attributes 0100755 << 16 give mode 0755: owner read, write, execute, group read, other read.
    // Group write and execute and other write and execute are never granted.
    const unsigned mode = (attributes >> 16) & 0777;
    QFile::Permissions p;
    if (mode & 0400)
        p |= QFile::ReadOwner | QFile::ReadUser;
    if (mode & 0200)
        p |= QFile::WriteOwner | QFile::WriteUser;
    if (mode & 0100)
        p |= QFile::ExeOwner | QFile::ExeUser;
    if (mode & 0040)
        p |= QFile::ReadGroup;
    if (mode & 0004)
        p |= QFile::ReadOther;
    // Never lock the owner out of a file the program must rewrite.
    return p ? (p | QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser) : p;
}

QString sizeText(qint64 bytes)
{
    // Locale formatting with one decimal, so 2147483648 bytes reads as "2.0 GiB".
    return QLocale().formattedDataSize(bytes, 1);
}

// The nearest folder on the way to path that exists, to ask its disk for free space.
QString existingAncestor(const QString& path)
{
    // Walks up one parent at a time and stops at "/" so a path whose every folder is missing still
    // ends.
    QString at = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo(at).isDir() && at != QLatin1String("/"))
        at = QFileInfo(at).absolutePath();
    return at;
}

qint64 freeBytes(const QString& folder)
{
    QStorageInfo storage(folder);
    storage.refresh();
    // -1 means unknown, and callers then skip the free-space test instead of failing.
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

bool absurdRatio(qint64 unpacked, qint64 packed, const TankArchive::Limits& limits)
{
    // Entries up to ratioAllowance bytes pass whatever their ratio, and a packed size of 0 counts
    // as 1; with maxRatio 100, 50 MB packed into 100 KB is refused once past the allowance.
    return unpacked > limits.ratioAllowance && double(unpacked) > limits.maxRatio * double(std::max<qint64>(packed, 1));
}

// Files and folders one extraction made, removed again when it does not finish.
class Made
{
public:
    ~Made()
    {
        if (m_keep)
            return;
        // Files go first, newest first, then folders in reverse of creation, deepest first, so
        // each rmdir meets an emptied folder; rmdir leaves any folder that still holds something.
        for (auto f = m_files.crbegin(); f != m_files.crend(); ++f)
            QFile::remove(*f);
        for (auto d = m_folders.crbegin(); d != m_folders.crend(); ++d)
            QDir().rmdir(*d);
    }
    bool folder(const QString& path)
    {
        // m_known skips the walk for a path already handled.
        if (m_known.contains(path))
            return true;
        QStringList missing;
        // Only ancestors that did not exist are recorded, so folders present before extraction are
        // never removed: for /t/a/b with /t existing, missing is /t/a then /t/a/b.
        for (QString at = path; !QFileInfo::exists(at); at = QFileInfo(at).absolutePath())
            missing.prepend(at);
        m_folders.append(missing);
        m_known.insert(path);
        return QDir().mkpath(path);
    }
    // Recorded before the file is opened, so a partly written file is removed as well.
    void file(const QString& path) { m_files.append(path); }
    void keep() { m_keep = true; }

private:
    QStringList m_files;
    QStringList m_folders;
    QSet<QString> m_known;
    bool m_keep = false;
};
} // namespace

namespace TankArchive {
QByteArray emptyArchive()
{
    return ZipWriter::emptyArchive();
}

// Entry names are relative to the folder's parent, so packing /data/Tank gives "Tank/" and
// "Tank/x.db"; a path that is not a folder passes an empty entry list.
SaveResult pack(const QString& folder, const QString& target, const platform::Progress& progress)
{
    // Folders first, then files, each named from the folder's parent; links, sockets, pipes
    // and devices are left out.
    QList<ZipWriter::Entry> folders;
    QList<ZipWriter::Entry> files;
    const QFileInfo root(folder);
    if (root.isDir()) {
        const QString base = root.absolutePath() + u'/';
        folders.append({root.absoluteFilePath(), root.absoluteFilePath().mid(base.size()) + u'/', true});
        QDirIterator it(root.absoluteFilePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            // Tested before isDir and isFile because QFileInfo follows links for those.
            if (info.isSymLink())
                continue;
            if (info.isDir())
                folders.append({path, path.mid(base.size()) + u'/', true});
            else if (info.isFile())
                files.append({path, path.mid(base.size()), false});
        }
    }
    // folders + files puts every folder entry ahead of every file entry.
    return ZipWriter::write(target, folders + files, progress);
}

namespace {
// Every entry is checked, names and declared sizes, before anything is written.
Result tooManyEntries(const Limits& limits)
{
    return {false, QStringLiteral("The tank file holds more than %1 files and folders, the most a tank file may "
                                  "hold; it was not opened.")
                       .arg(limits.maxEntries)};
}

// Returns the bytes all entries unpack to in *total.
Result checkEntries(zip_t* z, const QString& target, const Limits& limits, qint64* unpacked)
{
    const zip_int64_t count = zip_get_num_entries(z, 0);
    // The raw count refuses huge archives cheaply; the walk below also counts implied folders, so
    // names like "a/b/c/d" cannot create more paths than the limit.
    if (count > limits.maxEntries)
        return tooManyEntries(limits);
    // Every file and folder the extraction would make, the folders a path only implies too.
    QSet<QString> made;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        if (name.contains(u'\\'))
            return {false, QStringLiteral("The tank file was not made by this program: its entry names use "
                                          "backslashes (%1). It was not opened.")
                               .arg(name)};
        // Walks up from each entry through its parents, stopping at one already counted: "a/b/c"
        // adds "a/b/c", "a/b" and "a", then "a/b/d" adds only "a/b/d".
        for (QString path = name.endsWith(u'/') ? name.chopped(1) : name; !path.isEmpty() && !made.contains(path);
             path = path.left(std::max<qsizetype>(path.lastIndexOf(u'/'), 0))) {
            made.insert(path);
            if (made.size() > limits.maxEntries)
                return tooManyEntries(limits);
        }
        // The backslash test above runs first so such names get their own message.
        if (!safeEntryName(name))
            return {false, QStringLiteral("The tank file holds an entry that points outside its folder (%1); "
                                          "it was not opened.")
                               .arg(name)};
        if (isSymlinkEntry(z, zip_uint64_t(i)))
            return {false, QStringLiteral("The tank file holds a link (%1); it was not opened.").arg(name)};
        zip_stat_t st;
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_COMP_SIZE))
            return {false, QStringLiteral("The tank file is damaged at %1.").arg(name)};
        // A declared size above maxTotal is clamped to maxTotal + 1 before adding, so the sum
        // cannot overflow and still exceeds the limit.
        const qint64 size = st.size > zip_uint64_t(limits.maxTotal) ? limits.maxTotal + 1 : qint64(st.size);
        total += size;
        if (total > limits.maxTotal)
            return {false, QStringLiteral("The tank file would unpack to more than %1, the most a tank file may "
                                          "take; it was not opened.")
                               .arg(sizeText(limits.maxTotal))};
        // Here the ratio test uses declared sizes; extract repeats it on the bytes that really
        // come out.
        if (absurdRatio(size, qint64(st.comp_size), limits))
            return {false, QStringLiteral("The tank file holds an entry (%1) that would grow more than %2 times "
                                          "its packed size, as files made to fill a disk do; it was not opened.")
                               .arg(name)
                               .arg(limits.maxRatio)};
    }
    // Measured on the nearest existing ancestor, since target may not exist yet; keepFree bytes
    // must remain after unpacking.
    const qint64 free = freeBytes(existingAncestor(target));
    if (free >= 0 && total + limits.keepFree > free)
        return {false, QStringLiteral("There is not enough free space to open the tank file: it needs %1 and "
                                      "%2 are free.")
                           .arg(sizeText(total + limits.keepFree), sizeText(free))};
    *unpacked = total;
    return {true, {}};
}
} // namespace

Result extract(const QString& archive, const QString& target, const Limits& limits, const platform::Progress& progress)
{
    int error = 0;
    ZipCloser zip;
    zip.z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip.z)
        return {false, QStringLiteral("\"%1\" is not a readable tank file (damaged or not a zip archive).")
                           .arg(QFileInfo(archive).fileName())};
    qint64 expected = 0;
    if (Result checked = checkEntries(zip.z, target, limits, &expected); !checked.ok)
        return checked;
    // Told once per hundredth of the bytes; the answer is asked at the same moments.
    int told = 0;
    // told starts at 0, so progress is first called at 1% and then once per whole-percent change,
    // at most 100 times; done past expected is held at 100.
    const auto goOn = [&](qint64 done) {
        if (!progress)
            return true;
        const int percent = expected > 0 ? int(std::min<qint64>(done * 100 / expected, 100)) : 100;
        if (percent == told)
            return true;
        told = percent;
        return progress(percent);
    };

    Made made;
    const QString into = QDir(target).absolutePath() + u'/';
    // The target folder goes through Made too, so a failed extraction removes it when it did not
    // exist before.
    if (!made.folder(QDir(target).absolutePath()))
        return {false, QStringLiteral("Could not write %1.").arg(target)};
    // One 256 KiB buffer is reused for every entry, so memory use does not depend on entry sizes.
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    const zip_int64_t count = zip_get_num_entries(zip.z, 0);
    qint64 total = 0;
    qint64 sinceSpaceCheck = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip.z, zip_uint64_t(i), 0));
        const QString path = into + name;
        if (name.endsWith(u'/')) {
            if (!made.folder(path.chopped(1)))
                return {false, QStringLiteral("Could not write %1.").arg(path)};
            continue;
        }
        // Makes the parent folder for files whose folder entries are absent or come later:
        // ".../t/a/x.db" needs ".../t/a".
        if (!made.folder(path.left(path.lastIndexOf(u'/'))))
            return {false, QStringLiteral("Could not write %1.").arg(path)};
        zip_stat_t st;
        // checkEntries already required a successful stat with valid sizes for every index, so the
        // result is not checked again.
        zip_stat_index(zip.z, zip_uint64_t(i), 0, &st);
        zip_file_t* entry = zip_fopen_index(zip.z, zip_uint64_t(i), 0);
        if (!entry)
            return {false, QStringLiteral("Could not read %1 from the tank file: %2").arg(name, zipError(zip.z))};
        // The caller extracts into a fresh folder that only becomes the data root when
        // everything has arrived, so files need no temporary copies of their own.
        QFile out(path);
        made.file(path);
        bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QString why;
        qint64 written = 0;
        zip_int64_t n = 0;
        while (ok && (n = zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
            written += n;
            total += n;
            sinceSpaceCheck += n;
            // Declared sizes can lie: what actually comes out is held to the same limits.
            if (written > qint64(st.size))
                why = QStringLiteral("The tank file is damaged at %1: the entry holds more than it declares; "
                                     "it was not opened.")
                          .arg(name);
            else if (total > limits.maxTotal)
                why = QStringLiteral("The tank file would unpack to more than %1, the most a tank file may take; "
                                     "it was not opened.")
                          .arg(sizeText(limits.maxTotal));
            else if (absurdRatio(written, qint64(st.comp_size), limits))
                why = QStringLiteral("The tank file holds an entry (%1) that would grow more than %2 times its "
                                     "packed size, as files made to fill a disk do; it was not opened.")
                          .arg(name)
                          .arg(limits.maxRatio);
            else if (sinceSpaceCheck >= (qint64(32) << 20)) {
                // Free space is checked again after every 32 << 20 bytes (32 MiB) written.
                sinceSpaceCheck = 0;
                const qint64 free = freeBytes(into);
                if (free >= 0 && free < limits.keepFree)
                    why = QStringLiteral("The disk ran short of free space while the tank file was opened; "
                                         "it was not opened.");
            }
            // A pending reason stops the loop before its chunk is written; a short write stops it
            // too.
            ok = why.isEmpty() && out.write(buffer.constData(), n) == n;
            // Cancelling returns with no message and the third field true; Made then removes
            // everything written so far.
            if (ok && !goOn(total)) {
                zip_fclose(entry);
                return {false, {}, true};
            }
        }
        // zip_fread returns -1 on a read error and 0 at the end; when the loop stops for another
        // reason n holds the last positive count, so readOk is false only after a read error.
        const bool readOk = n >= 0;
        zip_fclose(entry);
        if (!why.isEmpty())
            return {false, why};
        if (!ok || !readOk)
            return {false, readOk ? QStringLiteral("Could not write %1.").arg(path)
                                  : QStringLiteral("The tank file is damaged at %1.").arg(name)};
        if (!out.flush())
            return {false, QStringLiteral("Could not write %1.").arg(path)};
        out.close();
        // Permissions are applied after closing, so a read-only mode cannot block the write.
        if (const auto perms = unixPermissions(zip.z, zip_uint64_t(i)))
            QFile::setPermissions(path, perms);
    }
    // Reached only when every entry arrived; from here Made keeps all it created.
    made.keep();
    return {true, {}};
}
} // namespace TankArchive

} // namespace tidewell
