#include "LogBooks.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace LogBooks {
QStringList list(const QString& booksDir)
{
    QStringList names;
    for (const QFileInfo& f : QDir(booksDir).entryInfoList({QStringLiteral("*.ini")}, QDir::Files))
        names.append(f.completeBaseName());
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}
} // namespace LogBooks
