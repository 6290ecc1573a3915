#pragma once

#include "foundation/SaveResult.h"

#include <QDialog>

class QPlainTextEdit;

namespace tidewell {

class BrowserPage;

// "Edit Intro": the journal's introduction text in a coloured editor, and the journal page it
// becomes in a browser. File > Save writes the text; closing with changes asks first. Shown
// modally, so the data folder it writes to stays the open one.
class IntroWindow : public QDialog
{
    Q_OBJECT
public:
    // introPath: the text edited; pagePath: the journal page made from it.
    IntroWindow(const QString& introPath, const QString& pagePath, QWidget* parent = nullptr);

    // Writes the text whole; on failure it says which file could not be written, and the
    // text stays as typed and unsaved.
    foundation::SaveResult save();
    // Asks to save changes first: false when the user cancelled or the save failed.
    bool confirmClose();
    // Every way of closing the window (Exit, Escape, the title bar) asks before losing changes.
    void reject() override;

signals:
    // The text was written: the journal page is to be made again from it.
    void saved();

private:
    void showPreview();

    QString m_introPath;
    QString m_pagePath;
    QPlainTextEdit* m_editor;
    BrowserPage* m_preview;
};

} // namespace tidewell
