#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace platform {

// Every message box, question and file dialog goes through this interface, so tests
// can answer them. The programs install the widget implementation at start.
class Dialogs
{
public:
    enum Answer
    {
        Yes,
        No,
        Cancel,
        Ok
    };
    enum Kind
    {
        Information,
        Warning,
        Error
    };

    virtual ~Dialogs() = default;
    virtual void message(Kind kind, const QString& title, const QString& text) = 0;
    // withCancel adds a Cancel button to Yes and No.
    virtual Answer question(const QString& title, const QString& text, bool withCancel = false) = 0;
    // A warning that asks before something that cannot be undone: Yes or Cancel.
    virtual Answer confirm(const QString& title, const QString& text);
    virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString existingDirectory(const QString& caption, const QString& dir) = 0;
    // Asks for a line of text; returns false when cancelled.
    virtual bool textInput(const QString& title, const QString& label, QString& value) = 0;
    // Shows a modal window of ours (an editor, a picker, a settings window) and returns its
    // result (QDialog::Accepted or QDialog::Rejected). Every modal window goes through here.
    virtual int runModal(QDialog& dialog) = 0;
    // The print dialog: true when the user chose to print on printer. With no printer
    // installed it says so and returns false, unless an output file was set on printer
    // beforehand (a PDF): then it still asks.
    virtual bool choosePrinter(QPrinter& printer) = 0;

    void info(const QString& text) { message(Information, QString(), text); }
    void error(const QString& text) { message(Error, QString(), text); }

    static Dialogs& instance();
    static void install(Dialogs* dialogs); // not owned; nullptr restores the headless default
    static void setParentWindow(QWidget* parent);
    static QWidget* parentWindow();
};

// Answers from a script and records every message; for tests, and the headless default
// (which answers No/empty and records).
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
    };

    void message(Kind kind, const QString& title, const QString& text) override;
    Answer question(const QString& title, const QString& text, bool withCancel) override;
    // Recorded in questions and confirmations; a queued No answers as Cancel.
    Answer confirm(const QString& title, const QString& text) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString existingDirectory(const QString& caption, const QString& dir) override;
    bool textInput(const QString& title, const QString& label, QString& value) override;
    // Calls the next queued handler with the window (it may fill fields, press buttons or
    // call accept()) and returns what it returns; without one the window is rejected.
    int runModal(QDialog& dialog) override;
    // The next queued answer; without one the print is cancelled.
    bool choosePrinter(QPrinter& printer) override;

    using ModalHandler = std::function<int(QDialog&)>;
    void queueModal(ModalHandler handler) { m_modals.append(std::move(handler)); }
    void queuePrinter(bool print) { m_printers.append(print); }

    void queueAnswer(Answer answer) { m_answers.append(answer); }
    void queueFileName(const QString& name) { m_fileNames.append(name); }
    void queueText(const QString& text) { m_texts.append(text); }
    void setDefaultAnswer(Answer answer) { m_defaultAnswer = answer; }

    QList<Shown> messages;
    QStringList questions;
    QStringList confirmations; // the questions asked with Yes and Cancel
    int modalsShown = 0;       // windows passed to runModal
    int printersAsked = 0;     // calls of choosePrinter

private:
    QList<Answer> m_answers;
    QStringList m_fileNames;
    QStringList m_texts;
    QList<ModalHandler> m_modals;
    QList<bool> m_printers;
    Answer m_defaultAnswer = No;
};

// Puts a scripted implementation in place for the lifetime of a test.
class ScopedScriptedDialogs : public ScriptedDialogs
{
public:
    ScopedScriptedDialogs() { Dialogs::install(this); }
    ~ScopedScriptedDialogs() override { Dialogs::install(nullptr); }
};

} // namespace platform
