#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Shell services: opening documents and addresses through the desktop, starting
// programs without a shell, and folder copy and delete.
namespace Shell {
// Both return false when nothing could be started to open what they were given. With the
// desktop opener watched (below), a failure it reports later, after they returned (no program
// on this computer opens that type, no browser found), is told in a message.
bool openPath(const QString& path);   // a folder or document, through the desktop
bool openUrl(const QString& address); // a web address in the user's browser
// As openUrl; when no browser could be started, a message says so at once.
bool openUrlOrTell(const QString& address);
// The programs call this at start: from then on addresses and documents are handed to the
// desktop's opener, xdg-open, as one argument and without a shell, and it is watched until it
// ends (the windows go on meanwhile). Without it, or with no xdg-open on the PATH, Qt's
// desktop services open them (and a test's QDesktopServices::setUrlHandler takes them).
void watchDesktopOpener(bool on = true);
// How many openers started by the calls above are still being watched.
int openersRunning();
bool startDetached(const QString& program, const QStringList& arguments = {}, const QString& workingDir = QString());
// Starts a program and waits for it to end while the windows keep painting.
// Returns false when it could not start; exitCode receives its exit status and output,
// when given, what it printed (otherwise its output goes to ours).
bool runAndWait(const QString& program, const QStringList& arguments, const QString& workingDir = QString(),
                int* exitCode = nullptr, QString* output = nullptr);
// As above in the program's own folder, with environment as the program's whole environment
// (how a secret reaches a child without showing on its command line).
bool runAndWait(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                int* exitCode);
// Copies the contents of source into target (created if missing). Same-named files are
// replaced, or left as they are when replaceExisting is false. Links are copied as links,
// never followed.
bool copyFolderContents(const QString& source, const QString& target, bool replaceExisting = true);
// Removes a folder and everything below it; true when all of it is gone. Links inside
// are removed as links and never followed; a link given as the folder is removed itself.
// tick runs once per entry, so a caller can keep its windows painted.
bool deleteTree(const QString& folder, const std::function<void()>& tick = {});
bool moveToTrash(const QString& path);
} // namespace Shell

} // namespace platform
