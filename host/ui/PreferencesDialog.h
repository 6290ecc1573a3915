#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTimeEdit;

namespace tidewell {

class TConfig;

// The preferences window: "General" and one row per plug-in that can be configured.
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    struct PluginRow
    {
        QString name;
        QIcon icon;
        // Shows the plug-in's configuration window docked into the given panel.
        std::function<void(QWidget* panel)> configure;
        std::function<void()> hideAll;
    };

    PreferencesDialog(TConfig& config, const QString& executable, const QList<PluginRow>& plugins,
                      QWidget* parent = nullptr);

    void rowClick(int row);
    // Stores what the window shows and writes the settings.
    void storeAndWrite();

protected:
    void done(int result) override;

private:
    QWidget* buildGeneralPage();
    void s3FolderChange(const QString& text);
    // Adds or removes the entry; a removal that fails shows "Config.removeStartup  error: "
    // and the reason.
    bool applyAutoStart(bool on);

    TConfig& m_config;
    QString m_executable;
    QList<PluginRow> m_plugins;
    QListWidget* m_rows;
    QStackedWidget* m_pages;
    QLabel* m_headerIcon;
    QLabel* m_headerLabel;
    QWidget* m_pluginPanel;
    QComboBox* Selected_units;
    QCheckBox* chkStartup;
    QCheckBox* start_minimized;
    QLineEdit* s3_folder;
    QLineEdit* s3_password;
    QCheckBox* s3_uploadAll;
    QTimeEdit* Reminder_Time;
    QList<QCheckBox*> chkWeekdays;
};

} // namespace tidewell
