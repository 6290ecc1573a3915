#pragma once

#include "host/core/PublishSettings.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace foundation {
class TDir;
}

namespace tidewell {

class TConfig;
struct FtpPublishSettings;

// "Publish Editor": the settings of publishing by FTP or into a local folder, and the
// commands that start either. Closing the window saves the settings where they were loaded.
class TfrmPublish : public QDialog
{
    Q_OBJECT
public:
    // refreshReportSite rebuilds the report menu (its failure is ignored here) and returns the
    // tanks it lists; hostConfig, when given, receives the "AutoUpdate" state.
    TfrmPublish(const foundation::TDir& dir, std::function<QStringList()> refreshReportSite, TConfig* hostConfig,
                QWidget* parent = nullptr);

    void LoadPublishSettings(const QString& folder);
    // False when "conf.ini" could not be written; the message has been shown.
    bool SavePublishSettings(const QString& folder);

    PublishSettings fields() const;
    FtpPublishSettings ftpSettings() const;

    void btnPublishClick();
    void SpeedButton8Click();
    void SpeedButton4Click();
    void FTP_DirSuggestClick();
    void AlternateFTPClick();
    void RadioButton1Click();
    void chkUseProxyClick();
    void destinationClick();

protected:
    void done(int result) override;

private:
    void applyFields(const PublishSettings& s);
    void selectProxyType(const QString& type);
    void publishByFtp();
    void publishToFolder();
    QStringList refreshedTanks();

    const foundation::TDir& m_dir;
    std::function<QStringList()> m_refresh;
    TConfig* m_hostConfig;
    QString m_loadedFrom;
    PasswordScramble m_scramble;
    PublishSettings m_loaded;

    QRadioButton* rbPublishWebserver;
    QRadioButton* rbPublishFile;
    QWidget* pnlFtp;
    QLineEdit* FTP_Host;
    QLineEdit* FTP_UserID;
    QLineEdit* FTP_Password;
    QComboBox* FTP_Directory;
    QLabel* FTP_DirSuggest;
    QPushButton* SpeedButton4;
    QRadioButton* RadioButton1;
    QRadioButton* AlternateFTP;
    QCheckBox* chkPassive;
    QCheckBox* chkEncrypt;
    QCheckBox* chkUseProxy;
    QCheckBox* chkAutoUpdate;
    QGroupBox* pnlProxy;
    QLineEdit* Proxy_Host;
    QLineEdit* Proxy_User;
    QLineEdit* Proxy_Password;
    QSpinBox* Proxy_Port;
    QComboBox* Proxy_Type;
    QGroupBox* pnlDir;
    QLineEdit* edDir;
    QPushButton* SpeedButton8;
    QPushButton* btnPublish;
    QPushButton* Button4;
    QProgressBar* bar;
    QLabel* lblStatus;
    QLineEdit* Publish_URL;
};

} // namespace tidewell
