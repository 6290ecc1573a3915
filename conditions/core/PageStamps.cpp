/*
 * Keeps a process-wide table keyed by page path, holding the inputs a page was built from and a
 * stamp of its file. Call remember() after writing a page. upToDate() then needs both the same
 * inputs and an unchanged file on disk. forget() drops a page's entry.
 */
#include "conditions/core/PageStamps.h"

#include <QFile>
#include <QHash>

#include <sys/stat.h>

namespace conditions {

namespace {
struct Stamp
{
    QByteArray inputs;
    QByteArray file;
};

// A function-local static, so the table is created on first use.
QHash<QString, Stamp>& stamps()
{
    static QHash<QString, Stamp> table;
    return table;
}
} // namespace

namespace PageStamps {
QByteArray fileStamp(const QString& path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // The stamp is size:seconds.nanoseconds:inode, for example "1024:12.5:42". Replacing the file
    // with a new one of the same size and time still changes the inode.
    return QByteArray::number(qint64(st.st_size)) + ':' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ':' + QByteArray::number(quint64(st.st_ino));
}

bool upToDate(const QString& page, const QByteArray& inputs)
{
    const auto it = stamps().constFind(page);
    if (it == stamps().constEnd() || it->inputs != inputs)
        return false;
    const QByteArray now = fileStamp(page);
    // If the page is now missing, its stamp is empty and the page is never up to date.
    return !now.isEmpty() && now == it->file;
}

void remember(const QString& page, const QByteArray& inputs)
{
    stamps().insert(page, {inputs, fileStamp(page)});
}

void forget(const QString& page)
{
    stamps().remove(page);
}
} // namespace PageStamps

} // namespace conditions
