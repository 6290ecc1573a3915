#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

// Whole files, for setting a test up and checking what a program wrote.
namespace TestFiles {
// The file's bytes; empty when it cannot be read.
QByteArray read(const QString& path);
// Replaces the file, making its folders on the way. A file that cannot be written fails the
// running test (its set-up would test nothing).
void write(const QString& path, const QByteArray& bytes);
// The page sizes (points, from each page's MediaBox) of a PDF that Qt wrote, in order.
QList<QSizeF> pdfPageSizes(const QString& path);
} // namespace TestFiles
