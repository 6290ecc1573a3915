#pragma once

#include "platform/Dialogs.h"
#include "platform/ui/WidgetDialogs.h"

#include <QDialog>
#include <QTest>

#include <functional>

// Answers to our own modal windows (platform::Dialogs::runModal) for tests.
namespace ModalScript {
// The scripted dialogs the test installed (ScopedScriptedDialogs); fails the program when
// the real ones would answer.
platform::ScriptedDialogs& installed();

// Queues body for the next modal window: the window is shown (so its widgets behave as on
// screen), body runs on it, and a window body left open is rejected. Returns the window's
// result, as exec() would.
template <typename D = QDialog> void onNext(platform::ScriptedDialogs& dialogs, std::function<void(D&)> body)
{
    dialogs.queueModal([body](QDialog& dialog) {
        auto* typed = qobject_cast<D*>(&dialog);
        if (!typed)
            qFatal("The modal window %s is not of the expected class", qPrintable(dialog.objectName()));
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        body(*typed);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    });
}
template <typename D = QDialog> void onNext(std::function<void(D&)> body)
{
    onNext<D>(installed(), std::move(body));
}

// The real widget dialogs installed for its lifetime, except that each modal window (a
// message box too) is shown and handed to handler instead of waiting for the user; a window
// the handler leaves open is rejected. For looking at the real boxes.
class ShownWidgetDialogs : public platform::WidgetDialogs
{
public:
    explicit ShownWidgetDialogs(std::function<void(QDialog&)> handler);
    ~ShownWidgetDialogs() override;
    int runModal(QDialog& dialog) override;

    int shown = 0;

private:
    std::function<void(QDialog&)> m_handler;
};
} // namespace ModalScript
