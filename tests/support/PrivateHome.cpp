/*
 * Locates the folders the test programs use inside the private home and empties them between
 * tests. dataHome and documents come from StandardFolders, and hostUserData adds the host's fixed
 * subpath to the data home. writeTanks and makePluginDataFolders create any missing folders before
 * they write. Both clearing functions call requirePrivate first, so a home whose own folder name
 * lacks the test prefix ends the program before anything is removed.
 */
#include "tests/support/PrivateHome.h"

#include "platform/ProfileFile.h"
#include "platform/StandardFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

using namespace platform;

namespace PrivateHome {
namespace {
// A test that ran outside run_isolated.sh would empty the real user's folders.
void requirePrivate()
{
    // qFatal ends the process, so when the check fails neither clearing function reaches its
    // removeRecursively call.
    if (!isPrivate())
        qFatal("Not a private test home (HOME=%s): run tests through ctest or tests/run_isolated.sh",
               qPrintable(QDir::homePath()));
}
} // namespace

bool isPrivate()
{
    // Only the home folder's own name is checked, not its parents, so the home may sit anywhere as
    // long as its last path part starts with the prefix.
    return QDir(QDir::homePath()).dirName().startsWith(QLatin1String("quillfen-test."));
}

QString dataHome()
{
    return StandardFolders::userData();
}

QString documents()
{
    return StandardFolders::documents();
}

QString hostUserData()
{
    return dataHome() + QStringLiteral("Quillfen/Tidewell/user_data/");
}

void makePluginDataFolders(const QString& dataRoot)
{
    // An empty dataRoot, which is the default argument, selects the host's data root; the root is
    // expected to end with a slash, as hostUserData's does.
    const QString root = dataRoot.isEmpty() ? hostUserData() : dataRoot;
    for (const char* folder : {"conditions_data", "todo_data", "inventory_data"})
        QDir().mkpath(root + QLatin1String(folder));
}

void clearSuiteData()
{
    requirePrivate();
    // Only the suite's own subfolder is removed here; clearAll below removes the whole data home.
    QDir(dataHome() + QStringLiteral("Quillfen")).removeRecursively();
}

void clearAll()
{
    requirePrivate();
    QDir(dataHome()).removeRecursively();
    QDir(documents() + QStringLiteral("@Planner/")).removeRecursively();
}

void writeTanks(const QString& applicationIni, const QString& commaText)
{
    QDir().mkpath(QFileInfo(applicationIni).path());
    ProfileFile(applicationIni).writeString(QStringLiteral("Application"), QStringLiteral("TaskLocations"), commaText);
}

void writeHostTanks(const QString& commaText)
{
    writeTanks(hostUserData() + QStringLiteral("config/application.ini"), commaText);
}
} // namespace PrivateHome
