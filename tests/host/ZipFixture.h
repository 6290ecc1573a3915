#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Builds small zip archives entry by entry, hostile ones included.
namespace ZipFixture {
struct Entry
{
    QString name; // ends with "/" for a folder
    QByteArray content;
    bool symlink = false; // stored as a link whose target is content
};
bool write(const QString& path, const QList<Entry>& entries);
QStringList names(const QString& path);
} // namespace ZipFixture
