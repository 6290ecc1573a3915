#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace skylift {

class UploadRun;

// The status window of one upload run: starts the run once it is shown and follows its
// progress. The window closes when the run ends: a run that published everything at once,
// any other after its message was answered.
class TfrmS3 : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmS3(UploadRun& run, QWidget* parent = nullptr);

    QLabel* label_status;
    QStackedWidget* pages;
    QPlainTextEdit* ui_status;
    QPlainTextEdit* ui_error;
    QLabel* Label1;
    QLabel* lblFileName;
    QLabel* Label2;
    QLabel* lblFilename2;
    QProgressBar* pBar;
    QLabel* lbMessage;
    QPushButton* btnDetails;
    QPushButton* Button1;
    QTimer* PublishFilesTimer;

signals:
    // The run has returned and its last lines are shown.
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void connectRun();
    void PublishFilesTimerTimer();
    void Button1Click();
    void btnDetailsClick();
    void requestClose();
    void scheduleShow();
    void showPending();

    UploadRun& m_run;
    bool m_started = false;
    bool m_closeRequested = false;

    // What the run reported since the window was last updated: a run of small files
    // reports far faster than anyone reads, so the window catches up a few times a second.
    QTimer* m_showTimer = nullptr;
    QStringList m_pendingLines;
    QString m_message;
    QString m_fileName;
    QString m_fileAddress;
    int m_position = -1;
    int m_maximum = 0;
};

} // namespace skylift
