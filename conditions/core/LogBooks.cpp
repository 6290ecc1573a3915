#include "LogBooks.h"

#include "LegacyNames.h"

#include "foundation/SafeName.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace LogBooks {
QStringList list(const QString& booksDir)
{
    LegacyNames::adopt(booksDir);
    QStringList names;
    for (const QFileInfo& f : QDir(booksDir).entryInfoList({QStringLiteral("*.ini")}, QDir::Files))
        names.append(f.completeBaseName());
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString find(const QString& booksDir, const QString& name)
{
    for (const QString& n : list(booksDir))
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

CreateResult create(const QString& booksDir, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!SafeName::isSafe(trimmed) || SafeName::childPath(booksDir, trimmed + QStringLiteral(".ini")).isEmpty())
        return CreateResult::UnsafeName;
    if (!find(booksDir, trimmed).isEmpty())
        return CreateResult::Exists;
    QDir().mkpath(booksDir);
    return TextFile::writeBytes(booksDir + trimmed + QStringLiteral(".ini"), {}) ? CreateResult::Created
                                                                                  : CreateResult::WriteFailed;
}
} // namespace LogBooks
