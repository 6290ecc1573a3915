/*
 * Sets up a throw-away install folder and data root under a QTemporaryDir for the plug-in's core
 * tests. Helpers write log books and the host's tank list into it, and copy fixture folders by
 * their byte names.
 */
#include "tests/conditions_core/CoreFixture.h"

#include "platform/TextFile.h"
#include "tests/support/PrivateHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <filesystem>

using namespace foundation;
using namespace platform;

CoreFixture::CoreFixture()
{
    // The install folder is created empty, so no shipped defaults are found.
    QDir().mkpath(temp.path() + QStringLiteral("/install"));
    dir = std::make_unique<TPluginDir>(temp.path() + QStringLiteral("/install"), QStringLiteral("Conditions"));
    dir->SetDataRoot(temp.path() + QStringLiteral("/root"));
    // Made up front, so book() can write straight into BooksDir.
    QDir().mkpath(dir->BooksDir);
    QDir().mkpath(dir->ConfigDir);
}

void CoreFixture::book(const QString& name, const QString& text) const
{
    // QVERIFY in a helper returns only from the helper on failure; the calling test goes on, with
    // the failure recorded.
    QVERIFY(TextFile::write(dir->BooksDir + name + QStringLiteral(".ini"), text));
}

void CoreFixture::tanks(const QString& commaText) const
{
    PrivateHome::writeTanks(dir->AppIniFile, commaText);
}

void CoreFixture::copyFixture(const QString& fixture, const QString& folder)
{
    // Byte names are kept as they are (single-byte names made on Windows).
    namespace fs = std::filesystem;
    const fs::path from(QFile::encodeName(QStringLiteral(FIXTURE_DIR "/") + fixture).toStdString());
    const fs::path to(QFile::encodeName(folder).toStdString());
    fs::create_directories(to);
    // overwrite_existing lets a fixture land on a folder that already holds files of the same
    // name.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}
