/*
 * Writes zip archives one entry at a time, including folders and symbolic links, through libzip,
 * and lists the entry names of an existing archive. write() aborts the whole archive on the first
 * entry that cannot be added.
 */
#include "tests/host/ZipFixture.h"

#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <zip.h>

namespace ZipFixture {
bool write(const QString& path, const QList<Entry>& entries)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    for (const Entry& e : entries) {
        const QByteArray name = e.name.toUtf8();
        zip_int64_t index = -1;
        if (e.name.endsWith('/')) {
            index = zip_dir_add(z, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // One byte more than the content is allocated, so an empty entry still gets a real
            // buffer. The last argument of zip_source_buffer hands the copy to libzip, which frees
            // it.
            auto* copy = static_cast<char*>(malloc(size_t(e.content.size()) + 1));
            memcpy(copy, e.content.constData(), size_t(e.content.size()));
            zip_source_t* src = zip_source_buffer(z, copy, zip_uint64_t(e.content.size()), 1);
            // ZIP_FL_OVERWRITE lets a repeated file name replace the earlier entry instead of
            // failing.
            index = zip_file_add(z, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        if (index < 0) {
            zip_discard(z);
            return false;
        }
        if (e.symlink)
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    return zip_close(z) == 0;
}

QStringList names(const QString& path)
{
    QStringList out;
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return out;
    // Names come back in index order, and the list is empty when the archive cannot be opened.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        out.append(QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0)));
    zip_discard(z);
    return out;
}
} // namespace ZipFixture
