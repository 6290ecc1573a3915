#include "TankArchive.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>
#include <zip.h>

namespace
{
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
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return false;
    if (name.size() >= 2 && name.at(1) == u':')
        return false;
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
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

QFile::Permissions unixPermissions(zip_t* z, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0 || opsys != ZIP_OPSYS_UNIX)
        return {};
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
} // namespace

namespace TankArchive
{
QByteArray emptyArchive()
{
    QByteArray eocd(22, '\0');
    eocd[0] = 'P';
    eocd[1] = 'K';
    eocd[2] = 5;
    eocd[3] = 6;
    return eocd;
}

Result pack(const QString& folder, const QString& target, const std::function<void(int)>& progress)
{
    const QFileInfo root(folder);
    if (!root.isDir()) {
        if (!TextFile::writeBytes(target, emptyArchive()))
            return {false, QStringLiteral("Could not write %1.").arg(target)};
        return {true, {}};
    }
    const QString base = root.absolutePath() + u'/';
    QStringList dirs{root.absoluteFilePath()};
    QStringList files;
    QDirIterator it(root.absoluteFilePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        (info.isDir() ? dirs : files).append(path);
    }

    int error = 0;
    ZipCloser zip;
    // libzip writes beside the target and renames over it when the archive is closed.
    zip.z = zip_open(QFile::encodeName(target).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip.z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return {false, QStringLiteral("Could not write %1: %2").arg(target, why)};
    }
    for (const QString& d : dirs) {
        const QByteArray name = (d.mid(base.size()) + u'/').toUtf8();
        if (zip_dir_add(zip.z, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
            return {false, QStringLiteral("Could not add %1: %2").arg(d, zipError(zip.z))};
    }
    for (const QString& f : files) {
        zip_source_t* source = zip_source_file(zip.z, QFile::encodeName(f).constData(), 0, -1);
        if (!source)
            return {false, QStringLiteral("Could not read %1: %2").arg(f, zipError(zip.z))};
        const QByteArray name = f.mid(base.size()).toUtf8();
        const zip_int64_t index = zip_file_add(zip.z, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            return {false, QStringLiteral("Could not add %1: %2").arg(f, zipError(zip.z))};
        }
        zip_set_file_compression(zip.z, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    if (progress)
        zip_register_progress_callback_with_state(
            zip.z, 0.01,
            [](zip_t*, double done, void* state) {
                (*static_cast<const std::function<void(int)>*>(state))(int(done * 100));
            },
            nullptr, const_cast<std::function<void(int)>*>(&progress));
    if (zip_close(zip.z) != 0)
        return {false, QStringLiteral("Could not write %1: %2").arg(target, zipError(zip.z))};
    zip.z = nullptr;
    return {true, {}};
}

Result extract(const QString& archive, const QString& target)
{
    int error = 0;
    ZipCloser zip;
    zip.z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip.z)
        return {false, QStringLiteral("\"%1\" is not a readable tank file (damaged or not a zip archive).")
                           .arg(QFileInfo(archive).fileName())};
    const zip_int64_t count = zip_get_num_entries(zip.z, 0);
    // Check every entry before writing anything.
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip.z, zip_uint64_t(i), 0));
        if (!safeEntryName(name))
            return {false, QStringLiteral("The tank file holds an entry that points outside its folder (%1); "
                                          "it was not opened.")
                               .arg(name)};
        if (isSymlinkEntry(zip.z, zip_uint64_t(i)))
            return {false, QStringLiteral("The tank file holds a link (%1); it was not opened.").arg(name)};
    }
    QDir().mkpath(target);
    const QString into = QDir(target).absolutePath() + u'/';
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    QSet<QString> made;
    auto makeFolder = [&made](const QString& folder) {
        if (!made.contains(folder)) {
            QDir().mkpath(folder);
            made.insert(folder);
        }
    };
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip.z, zip_uint64_t(i), 0));
        const QString path = into + name;
        if (name.endsWith(u'/')) {
            makeFolder(path.chopped(1));
            continue;
        }
        makeFolder(path.left(path.lastIndexOf(u'/')));
        zip_file_t* entry = zip_fopen_index(zip.z, zip_uint64_t(i), 0);
        if (!entry)
            return {false, QStringLiteral("Could not read %1 from the tank file: %2").arg(name, zipError(zip.z))};
        // The caller extracts into a fresh folder that only becomes the data root when
        // everything has arrived, so files need no temporary copies of their own.
        QFile out(path);
        bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        zip_int64_t n = 0;
        while (ok && (n = zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()))) > 0)
            ok = out.write(buffer.constData(), n) == n;
        const bool readOk = n >= 0;
        zip_fclose(entry);
        if (!ok || !readOk) {
            out.close();
            out.remove();
            return {false, readOk ? QStringLiteral("Could not write %1.").arg(path)
                                  : QStringLiteral("The tank file is damaged at %1.").arg(name)};
        }
        if (!out.flush())
            return {false, QStringLiteral("Could not write %1.").arg(path)};
        out.close();
        if (const auto perms = unixPermissions(zip.z, zip_uint64_t(i)))
            QFile::setPermissions(path, perms);
    }
    return {true, {}};
}
} // namespace TankArchive
