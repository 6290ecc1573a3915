// The main window's Tools menu: the unit converter and the printable forms.
#include "host/ui/MainMenus.h"
#include "host/ui/TForm_Convert.h"
#include "host/ui/TfrmMain.h"
#include "host/ui/TfrmPrintable.h"

#include <QAction>

namespace tidewell {

void TfrmMain::wireToolMenus()
{
    m_menus->ToolsConvert->setEnabled(true);
    connect(m_menus->ToolsConvert, &QAction::triggered, this, [this] { TForm_Convert::open(this); });
    m_menus->ToolsForms->setEnabled(true);
    connect(m_menus->ToolsForms, &QAction::triggered, this,
            [this] { TfrmPrintable::open(m_context.installDir(), this); });
}

} // namespace tidewell
