#pragma once

#include "host/core/FtpPublisher.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace foundation {
class TDir;
}

namespace tidewell {

// "FTP Status": publishes the report folders by FTP or picks a remote folder. The window
// lives for one use; "Cancel" stops the running command at once and closes it.
class TfrmFTP : public QDialog
{
    Q_OBJECT
public:
    TfrmFTP(const foundation::TDir& dir, const FtpPublishSettings& settings, QWidget* parent = nullptr);
    ~TfrmFTP() override;

    FtpPublisher& publisher() { return *m_publisher; }
    // Start the work once the window shows (the timers fire after 1000 ms, once).
    void startPublishing() { PublishFilesTimer.start(); }
    void startPicking() { PickDirTimer.start(); }
    bool picked() const { return m_picked; }

    void PublishFilesTimerTimer();
    void PickDirTimerTimer();
    void btnDoneClick();
    void btnCancelClick();
    void btnPublishHereClick();
    void btnAddFolderClick();
    void btnStopClick();
    void showStatusWindow(bool shown);

    QTimer PickDirTimer;
    QTimer PublishFilesTimer;

protected:
    void done(int result) override;

private:
    void addStatus(const QString& line);
    // Some files failed: the window stays open with them listed.
    void showNotSent();
    void showPath(const QString& path);
    void loadTree();
    QString nodePath(QTreeWidgetItem* item) const;
    void nodeClick(QTreeWidgetItem* item);
    void showFilesPage();

    FtpPublisher* m_publisher;
    bool m_picked = false;
    bool m_stopListing = false;

    QTabWidget* pgFTP;
    QListWidget* lstStatus;
    QLabel* lblSending;
    QLabel* lblUploadedTo;
    QLabel* lblStatusWindow;
    QPlainTextEdit* memoClient;
    QProgressBar* ProgressBar1;
    QPushButton* btnStop;
    QLabel* lblNotSent;
    QLabel* lblCurrentPath;
    QPushButton* btnAddFolder;
    QTreeWidget* tvDirs;
    QPushButton* btnDone;
    QPushButton* btnCancel;
    QPushButton* btnPublishHere;
};

} // namespace tidewell
