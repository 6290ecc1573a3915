#pragma once

#include "platform/Dialogs.h"

#include <memory>

namespace platform {

// For a test that drives a real program: answers from QUILLFEN_DIALOG_ANSWERS ("yes,no,cancel",
// in order, No after the last) and prints every message and question to standard output.
class PrintedDialogs : public ScriptedDialogs
{
public:
    void message(Kind kind, const QString& title, const QString& text) override;
    Answer question(const QString& title, const QString& text, bool withCancel) override;

    // Such dialogs when QUILLFEN_DIALOG_ANSWERS is set; nothing otherwise.
    static std::unique_ptr<PrintedDialogs> fromEnvironment();
};

} // namespace platform
