/*
 * Reads and writes whole files for test set-up and checks, and pulls page sizes out of a PDF by
 * matching patterns in its raw bytes.
 */
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace TestFiles {

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed open, a short write or a failed flush records a test failure through qFail; the
    // function still returns normally to its caller.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
}

QList<QSizeF> pdfPageSizes(const QString& path)
{
    // Latin-1 maps every byte to one character, so binary stream data cannot break the decoding
    // and the ASCII dictionary keys stay matchable.
    const QString pdf = QString::fromLatin1(read(path));
    QList<QSizeF> pages;
    static const QRegularExpression page(
        QStringLiteral("/Type /Page\\b[^>]*?/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = page.globalMatch(pdf); it.hasNext();) {
        const auto m = it.next();
        pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return pages;
}

} // namespace TestFiles
