#pragma once

#include "uploader/core/CommandLine.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace skylift {

class UploaderContext;

// The uploader's main window: a remote folder and password to publish the site folder
// of the command line, used when no remote folder was given.
class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    TfrmMain(UploaderContext& context, const CommandLine& commandLine, QWidget* parent = nullptr);

    // Publishes the local folder to the remote folder in the status window. Returns
    // true when the run published and every file arrived.
    bool Publish(const QString& localFolder, const QString& remoteFolder);
    // The last line of the last run ("Published: ..." or why it stopped).
    const QString& lastSummary() const { return m_lastSummary; }

    QLabel* Label268;
    QLabel* Label182;
    QLabel* Label270;
    QLineEdit* s3_folder;
    QLabel* Label112;
    QLabel* Label258;
    QLineEdit* s3_password;
    QLabel* Label368;
    QCheckBox* s3_uploadAll;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QLabel* link_url;
    QPushButton* btnAbout;

private:
    void buildControls();
    void BitBtn1Click();
    void BitBtn2Click();
    void s3_folderChange(const QString& text);
    void link_urlClick();
    // The program's name and version (the suite's, set at start).
    void aboutClick();

    UploaderContext& m_context;
    CommandLine m_commandLine;
    QString m_lastSummary;
};

} // namespace skylift
