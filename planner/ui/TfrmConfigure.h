#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace dayloom {

class TConfig;

// "Configure": the planner's settings dialog.
class TfrmConfigure : public QDialog
{
    Q_OBJECT

public:
    TfrmConfigure(TConfig& config, const QString& executable, QWidget* parent = nullptr);
    static constexpr int EmailTab = 2;

    // The four General switches go in and out separately (they survive any way of closing).
    void putSwitches();
    void takeSwitches();
    void selectTab(int index);
    // Applies a chosen documents folder as "Browse .." does.
    void chooseDocumentsDir(const QString& chosen);
    bool restartRequested() const { return m_restart; }
    // "Go": asks for the phone number and makes the recipient the carrier's gateway address.
    void phoneEntry();

    QTabWidget* tabs() const { return m_tabs; }

private:
    // Writes the settings; a failure is shown, naming the file, and gives false.
    bool writeConfig();
    QWidget* buildGeneral();
    QWidget* buildDatabase();
    QWidget* buildEmail();
    void closeClicked();

    TConfig& m_config;
    QString m_executable;
    QTabWidget* m_tabs;
    QCheckBox* m_crossOut;
    QCheckBox* m_enumerate;
    QCheckBox* m_autoSchedule;
    QCheckBox* m_autoEmail;
    QCheckBox* m_autoPrint;
    QCheckBox* m_rescheduleAtStart;
    QCheckBox* m_autoStart;
    QLineEdit* m_folder;
    QLineEdit* m_recipient;
    QRadioButton* m_custom;
    QRadioButton* m_builtIn;
    QLineEdit* m_host;
    QLineEdit* m_port;
    QLineEdit* m_address;
    QLineEdit* m_name;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QComboBox* m_carrier;
    QLabel* m_sample;
    QCheckBox* m_plainLogin;
    bool m_restart = false;
};

} // namespace dayloom
