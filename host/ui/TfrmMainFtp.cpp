/*
 * Opens the publishing dialog from the main window. The report site is refreshed before the dialog
 * opens, and the dialog gets a callback that refreshes it again and returns the current tank list.
 */
#include "foundation/TDir.h"
#include "host/ui/TfrmMain.h"
#include "host/ui/TfrmPublish.h"
#include "platform/Dialogs.h"

using namespace foundation;
using namespace platform;

namespace tidewell {

void TfrmMain::SpTBXItem6Click()
{
    const TDir* dir = m_context.dir();
    if (!dir)
        return;
    RefreshReportSite();
    TfrmPublish editor(
        *dir,
        [this] {
            RefreshReportSite();
            return m_context.tanks();
        },
        m_context.config(), this);
    editor.LoadPublishSettings(dir->FtpConfigDir);
    Dialogs::instance().runModal(editor);
}

} // namespace tidewell
