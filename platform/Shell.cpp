#include "Shell.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <filesystem>

namespace fs = std::filesystem;

namespace Shell
{
bool openPath(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool openUrl(const QString& address)
{
    return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

bool openUrlOrTell(const QString& address)
{
    if (openUrl(address))
        return true;
    Dialogs::instance().error(
        QStringLiteral("Could not open %1\nNo web browser could be started to show it.").arg(address));
    return false;
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    if (!QFileInfo(program).isExecutable() && QFileInfo(program).isAbsolute())
        return false;
    return QProcess::startDetached(program, arguments, workingDir);
}

bool runAndWait(const QString& program, const QStringList& arguments, const QString& workingDir, int* exitCode,
                QString* output)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir.isEmpty() ? QFileInfo(program).absolutePath() : workingDir);
    process.setProcessChannelMode(output ? QProcess::MergedChannels : QProcess::ForwardedChannels);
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

bool copyFolderContents(const QString& source, const QString& target, bool replaceExisting)
{
    std::error_code ec;
    const fs::path from = source.toStdString();
    const fs::path to = target.toStdString();
    if (!fs::is_directory(from, ec))
        return false;
    fs::create_directories(to, ec);
    if (ec)
        return false;
    const auto existing = replaceExisting ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
    fs::copy(from, to, fs::copy_options::recursive | existing, ec);
    return !ec;
}

bool deleteTree(const QString& folder)
{
    std::error_code ec;
    const fs::path p = folder.toStdString();
    if (!fs::exists(fs::symlink_status(p, ec)))
        return true;
    fs::remove_all(p, ec);
    return !ec && !fs::exists(fs::symlink_status(p, ec));
}

bool moveToTrash(const QString& path)
{
    return QFile::moveToTrash(path);
}
} // namespace Shell
