/*
 * installed finds the scripted dialogs through Dialogs::instance and stops the program if some
 * other kind is installed. ShownWidgetDialogs installs itself for its lifetime. It shows each
 * modal window, waits for it to be exposed, hands it to the handler, and rejects it if it is still
 * open.
 */
#include "tests/support/ModalScript.h"

using namespace platform;

namespace ModalScript {
ScriptedDialogs& installed()
{
    auto* scripted = dynamic_cast<ScopedScriptedDialogs*>(&Dialogs::instance());
    if (!scripted)
        qFatal("No scripted dialogs are installed: a test answers modal windows through ScopedScriptedDialogs");
    return *scripted;
}
} // namespace ModalScript

ModalScript::ShownWidgetDialogs::ShownWidgetDialogs(std::function<void(QDialog&)> handler)
    : m_handler(std::move(handler))
{
    Dialogs::install(this);
}

ModalScript::ShownWidgetDialogs::~ShownWidgetDialogs()
{
    Dialogs::install(nullptr);
}

int ModalScript::ShownWidgetDialogs::runModal(QDialog& dialog)
{
    ++shown;
    // Starting from Rejected means a window that is closed without accept or reject reports
    // Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        qWarning("The modal window was not shown");
    m_handler(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}
