/*
 * Helpers for the fuzz targets: a scratch folder for each target under one temporary root, whole
 * writes of the input bytes, and a failure path that reports the broken rule and aborts.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace Fuzz {
QString freshFolder(const QString& target)
{
    // The root is made once per process and removed when the process ends; every target's folder
    // sits inside it.
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/fuzz-XXXXXX"));
    if (!root.isValid())
        fail("no scratch folder", __FILE__, __LINE__);
    const QString folder = root.filePath(target) + u'/';
    // Deleting first clears files left by the previous input.
    Shell::deleteTree(folder);
    QDir().mkpath(folder);
    return folder;
}

void writeBytes(const QString& path, const uint8_t* data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        fail("cannot write the input file", __FILE__, __LINE__);
}

void fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: broken rule: %s\n", file, line, what);
    std::fflush(stderr);
    // abort ends the process at once, which is how a broken rule stops a run.
    std::abort();
}
} // namespace Fuzz
