/*
 * Runs the site export from the command line with no window. run() checks the arguments, installs
 * Collected so core dialogs are recorded instead of shown, and builds a HostContext. It optionally
 * opens a tank file and rereads the configuration, then rewrites the journal page if a journal
 * database exists. Finally it refreshes the report site and publishes it into the target folder.
 * Notes, captured dialog texts and a status code come back in the Outcome.
 */
#include "host/core/SiteExport.h"

#include "foundation/TDir.h"
#include "host/core/HostContext.h"
#include "host/core/Journal.h"
#include "host/core/ReportSite.h"
#include "host/core/SiteLayout.h"
#include "host/core/TfrmFile.h"
#include "platform/Dialogs.h"

#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace tidewell {
namespace SiteExport {

namespace {
const QString Option = QStringLiteral("--export-site");

// Every message the core would show goes to the outcome instead; every question is "No".
class Collected : public ScriptedDialogs
{
public:
    // dialogs is declared before context in run, so it is destroyed after it and stays installed
    // for everything the core does.
    Collected() { Dialogs::install(this); }
    ~Collected() override { Dialogs::install(nullptr); }
};
} // namespace

bool requested(const QStringList& arguments)
{
    return arguments.contains(Option);
}

// Status 2 means bad usage and 1 a failure. Journal trouble adds a message but leaves the status
// alone.
Outcome run(const QString& installDir, const QStringList& arguments)
{
    Outcome outcome;
    // run relies on requested() being true; without the option, indexOf gives -1 and the target
    // would be read from the first argument.
    const int at = arguments.indexOf(Option);
    const QString target = arguments.value(at + 1);
    const QString tankFile = arguments.value(at + 2);
    // Example: "--export-site --verbose" treats "--verbose" as a missing DIR and prints the usage.
    if (target.isEmpty() || target.startsWith(QLatin1String("--"))) {
        outcome.status = 2;
        outcome.messages << QStringLiteral("usage: tidewell --export-site DIR [TANKFILE]");
        return outcome;
    }
    Collected dialogs;
    HostContext context(installDir);
    context.createCore();
    TDir* dir = context.dir();
    std::unique_ptr<TfrmFile> file;
    if (!tankFile.isEmpty()) {
        if (!QFileInfo(tankFile).isFile()) {
            outcome.status = 1;
            outcome.messages << QStringLiteral("No tank file ") + tankFile;
            return outcome;
        }
        // The file reads through the context's TDir, so the folders used below follow the tank
        // file opened.
        file = std::make_unique<TfrmFile>(*dir, *context.log());
        if (!file->OpenFile(QFileInfo(tankFile).absoluteFilePath())) {
            outcome.status = 1;
            outcome.messages << QStringLiteral("Could not open the tank file ") + tankFile;
            for (const ScriptedDialogs::Shown& shown : dialogs.messages)
                outcome.messages << shown.text;
            return outcome;
        }
        // The configuration is reread from the ConfigDir the tank file set.
        context.config()->Read(dir->ConfigDir);
    }
    Journal journal(dir->BlogDir);
    // No journal database means no journal page, which is not an error.
    if (QFileInfo::exists(journal.databasePath()))
        if (const SaveResult page = journal.WriteJournalPage(); !page)
            outcome.messages << QStringLiteral("The journal page was not written: ") + page.message();
    const QStringList tanks = context.tanks();
    // Publishing copies the refreshed report folder, so it must come first.
    if (!ReportSite::RefreshReportSite(*dir, tanks)) {
        outcome.status = 1;
        outcome.messages << QStringLiteral("Could not write the report menu ") + dir->ReportDir +
                                QStringLiteral("menu.html");
        return outcome;
    }
    const SiteLayout::PublishResult result = SiteLayout::PublishToFolder(*dir, tanks, target);
    outcome.messages << result.notes;
    // Dialog texts are collected only here and, above, after a failed open.
    for (const ScriptedDialogs::Shown& shown : dialogs.messages)
        outcome.messages << shown.text;
    if (!result.saved) {
        outcome.status = 1;
        outcome.messages << result.saved.message();
        return outcome;
    }
    outcome.messages << QStringLiteral("Exported %1 files into %2")
                            .arg(result.files)
                            .arg(SiteLayout::publishedReportDir(*dir, target));
    return outcome;
}

} // namespace SiteExport
} // namespace tidewell
