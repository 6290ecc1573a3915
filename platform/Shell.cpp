#include "platform/Shell.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <filesystem>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {
// Removes one entry as it is on disk: a link (to a folder or not) is removed as a link and
// never looked through; only a real folder is emptied first. Carries on past failures so
// that as much as possible goes, and reports whether everything did.
bool removeEntry(const fs::path& path, const std::function<void()>& tick)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return true;
    if (ec)
        return false;
    bool ok = true;
    if (status.type() == fs::file_type::directory) {
        std::vector<fs::path> children;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            children.push_back(it->path());
        ok = !ec;
        for (const fs::path& child : children) {
            if (tick)
                tick();
            ok = removeEntry(child, tick) && ok;
        }
    }
    fs::remove(path, ec);
    return ok && !ec;
}
} // namespace

namespace {
bool g_watchOpener = false;
int g_openersRunning = 0;

// What xdg-open's exit status means for the user.
QString openerFailure(int status)
{
    switch (status) {
    case 2:
        return QStringLiteral("It does not exist or cannot be read.");
    case 3:
        return QStringLiteral("No program on this computer is set up to open it.");
    default:
        return QStringLiteral("The program that should open it failed (xdg-open ended with status %1).").arg(status);
    }
}

// Hands target to the opener and watches it without waiting for it: the opener often fails
// only after it started (no program for the type, no browser found), and says so only in its
// exit status. False when it could not be started at all. shown names target in a message.
bool startWatched(const QString& opener, const QString& target, const QString& shown)
{
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({target});
    process->setStandardInputFile(QProcess::nullDevice());
    // A browser it starts may keep printing for hours; nothing of it is kept here.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(
        process, &QProcess::finished, process, [process, shown](int exitCode, QProcess::ExitStatus exitStatus) {
            --g_openersRunning;
            process->deleteLater();
            // Killed (this program ending takes its opener along) is no failure to open.
            if (exitStatus == QProcess::NormalExit && exitCode != 0)
                Dialogs::instance().error(QStringLiteral("Could not open %1\n%2").arg(shown, openerFailure(exitCode)));
        });
    ++g_openersRunning;
    process->start();
    if (!process->waitForStarted()) {
        --g_openersRunning;
        process->disconnect();
        process->deleteLater();
        return false;
    }
    return true;
}

// The desktop's opener when it is to be used and watched; empty otherwise.
QString watchedOpener()
{
    return g_watchOpener ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : QString();
}
} // namespace

namespace Shell {
bool openPath(const QString& path)
{
    const QString opener = watchedOpener();
    if (!opener.isEmpty()) // absolute, so that no name is ever taken for one of the opener's options.
        return startWatched(opener, QFileInfo(path).absoluteFilePath(), QDir::toNativeSeparators(path));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool openUrl(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid())
        return false;
    const QString opener = watchedOpener();
    if (!opener.isEmpty())
        return startWatched(opener, url.toString(QUrl::FullyEncoded), address);
    return QDesktopServices::openUrl(url);
}

bool openUrlOrTell(const QString& address)
{
    if (openUrl(address))
        return true;
    Dialogs::instance().error(
        QStringLiteral("Could not open %1\nNo web browser could be started to show it.").arg(address));
    return false;
}

void watchDesktopOpener(bool on)
{
    g_watchOpener = on;
}

int openersRunning()
{
    return g_openersRunning;
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    if (!QFileInfo(program).isExecutable() && QFileInfo(program).isAbsolute())
        return false;
    return QProcess::startDetached(program, arguments, workingDir);
}

namespace {
bool waitForProgram(QProcess& process, int* exitCode, QString* output)
{
    process.start();
    if (!process.waitForStarted(10000))
        return false;
    QByteArray printed;
    // The events run between waits may see the end first; waiting on then would never return.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(50)) {
        if (output)
            printed += process.readAll();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (output)
        *output = QString::fromLocal8Bit(printed + process.readAll());
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return true;
}
} // namespace

bool runAndWait(const QString& program, const QStringList& arguments, const QString& workingDir, int* exitCode,
                QString* output)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir.isEmpty() ? QFileInfo(program).absolutePath() : workingDir);
    process.setProcessChannelMode(output ? QProcess::MergedChannels : QProcess::ForwardedChannels);
    return waitForProgram(process, exitCode, output);
}

bool runAndWait(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                int* exitCode)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    return waitForProgram(process, exitCode, nullptr);
}

bool copyFolderContents(const QString& source, const QString& target, bool replaceExisting)
{
    std::error_code ec;
    const fs::path from = QFile::encodeName(source).toStdString();
    const fs::path to = QFile::encodeName(target).toStdString();
    if (!fs::is_directory(from, ec))
        return false;
    fs::create_directories(to, ec);
    if (ec)
        return false;
    const auto existing = replaceExisting ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
    // Links inside are copied as links: followed, one that points at "/" or at the folder
    // itself would copy the whole disk or never end.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks | existing, ec);
    return !ec;
}

bool deleteTree(const QString& folder, const std::function<void()>& tick)
{
    // A trailing "/" would make the system resolve a link given as the folder itself.
    QString path = folder;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path.isEmpty())
        return false;
    return removeEntry(fs::path(QFile::encodeName(path).toStdString()), tick);
}

bool moveToTrash(const QString& path)
{
    return QFile::moveToTrash(path);
}
} // namespace Shell

} // namespace platform
