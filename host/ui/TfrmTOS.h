#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tidewell {

class TConfig;

// "Publish Online": the log name, its password and the agreement to the terms of service.
// Every closing stores the agreement and saves the settings.
class TfrmTOS : public QDialog
{
    Q_OBJECT
public:
    TfrmTOS(TConfig& config, const QString& siteHost, QWidget* parent = nullptr);

    void S3_FolderChange(const QString& text);
    void S3_FolderExit();
    void Label1Click();
    void Button1Click();
    void BitBtn1Click();

    void done(int result) override;

    QLabel* Label4;
    QLabel* Label2;
    QLineEdit* S3_Folder;
    QLabel* Label3;
    QLineEdit* s3_password;
    QLabel* url;
    QCheckBox* s3_Tos;
    QLabel* Label1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TConfig& m_config;
    QString m_siteHost;
};

// The terms of service, read-only.
class TermsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TermsWindow(QWidget* parent = nullptr);
};

} // namespace tidewell
