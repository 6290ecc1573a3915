/*
 * Builds a settings window with a row list on the left ("General" first, then one row per plug-in)
 * and a page stack on the right that switches between the General page and one panel shared by all
 * plug-ins. The General page is filled from the TConfig held by reference. Most edits stay only in
 * the widgets until the dialog closes, when done() runs storeAndWrite to copy every control back
 * into the config and write it. The "Upload all files again" box and the autostart controls are
 * the exceptions: they act as soon as they are used. Row changes go through rowClick, which picks
 * the header and page and hands the shared panel to the chosen plug-in.
 */
#include "host/ui/PreferencesDialog.h"

#include "host/core/Reminder.h"
#include "host/core/TConfig.h"
#include "host/core/TankEditor.h"
#include "platform/Dialogs.h"
#include "platform/ui/Tones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace tidewell {

// Row order in m_rows is the contract rowClick relies on: row 0 is General and row n is
// m_plugins[n - 1], because plug-in rows are appended in list order right after General.
PreferencesDialog::PreferencesDialog(TConfig& config, const QString& executable, const QList<PluginRow>& plugins,
                                     QWidget* parent)
    : QDialog(parent), m_config(config), m_executable(executable), m_plugins(plugins)
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Application Settings"));
    m_headerIcon = new QLabel(this);
    m_headerIcon->setFixedSize(16, 16);
    m_headerIcon->setPixmap(windowIcon().pixmap(16, 16));
    m_headerLabel = new QLabel(QStringLiteral("Settings"), this);
    m_headerLabel->setObjectName(QStringLiteral("lblHeader"));
    m_headerLabel->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; ") +
                                 platform::Tones::textRule(palette(), QColor(0x0b, 0x4f, 0x6c)));
    auto* header = new QHBoxLayout;
    header->addWidget(m_headerIcon);
    header->addWidget(m_headerLabel, 1);

    m_rows = new QListWidget(this);
    m_rows->setObjectName(QStringLiteral("lstRows"));
    m_rows->setFixedWidth(170);
    m_rows->setAlternatingRowColors(true);
    // Alternate rows take the palette's alternate-base role on a dark palette and a fixed color
    // otherwise, so the striping stays readable in both themes.
    m_rows->setStyleSheet(QStringLiteral("QListWidget { alternate-background-color: %1; }"
                                         "QListWidget::item:selected { background: #c8c8c8; color: black; }")
                              .arg(platform::Tones::isDark(palette()) ? QStringLiteral("palette(alternate-base)")
                                                                      : QStringLiteral("#E6F2FF")));
    m_rows->addItem(new QListWidgetItem(windowIcon(), QStringLiteral("General")));
    for (const PluginRow& p : m_plugins)
        m_rows->addItem(new QListWidgetItem(p.icon, p.name));

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildGeneralPage());
    // One panel serves every plug-in as page index 1; each plug-in's configure callback docks its
    // own window into it instead of getting a page of its own.
    m_pluginPanel = new QWidget(m_pages);
    m_pluginPanel->setObjectName(QStringLiteral("pgPlugins"));
    m_pages->addWidget(m_pluginPanel);

    auto* body = new QHBoxLayout;
    body->addWidget(m_rows);
    body->addWidget(m_pages, 1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    // QDialog routes both accept and reject through done(), so Close, Escape and closing the
    // window all store and write the settings.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body, 1);
    layout->addLayout(footer);
    // The signal is connected before setCurrentRow(0), so selecting the first row runs rowClick
    // and sets the header and page through the same path as a user click.
    connect(m_rows, &QListWidget::currentRowChanged, this, &PreferencesDialog::rowClick);
    m_rows->setCurrentRow(0);
    resize(720, 500);
}

QWidget* PreferencesDialog::buildGeneralPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgGeneral"));
    Selected_units = new QComboBox(page);
    Selected_units->setObjectName(QStringLiteral("Selected_units"));
    Selected_units->addItems({QStringLiteral("US (Gallons/Inches)"), QStringLiteral("Metric (Litres/Centimeters)")});
    // Only the exact text "US" selects index 0; any other stored value, empty included, shows
    // Metric.
    Selected_units->setCurrentIndex(m_config.Units == QLatin1String("US") ? 0 : 1);

    chkStartup = new QCheckBox(QStringLiteral("Automatically, when windows starts"), page);
    chkStartup->setObjectName(QStringLiteral("chkStartup"));
    // The box shows whether the system autostart entry exists now, not a saved config value, and
    // storeAndWrite never reads it back.
    chkStartup->setChecked(TConfig::autoStartExists());
    connect(chkStartup, &QCheckBox::toggled, this, [this](bool on) { applyAutoStart(on); });
    auto* addAuto = new QPushButton(QStringLiteral("Add AutoStart"), page);
    addAuto->setObjectName(QStringLiteral("btnAddAutoStart"));
    auto* removeAuto = new QPushButton(QStringLiteral("Remove AutoStart"), page);
    removeAuto->setObjectName(QStringLiteral("btnRemoveAutoStart"));
    // The blocker stops setChecked(true) from emitting toggled, which would otherwise call
    // applyAutoStart(true) a second time.
    connect(addAuto, &QPushButton::clicked, this, [this] {
        TConfig::AddAutoStart(m_executable);
        const QSignalBlocker block(chkStartup);
        chkStartup->setChecked(true);
    });
    // The box stays ticked when the removal fails: removed is false, so it is set to true. The
    // blocker keeps this from triggering another toggle.
    connect(removeAuto, &QPushButton::clicked, this, [this] {
        const bool removed = applyAutoStart(false);
        const QSignalBlocker block(chkStartup);
        chkStartup->setChecked(!removed);
    });
    start_minimized = new QCheckBox(QStringLiteral("Start the application minimized in the tray"), page);
    start_minimized->setObjectName(QStringLiteral("start_minimized"));
    start_minimized->setChecked(m_config.StartMinimized);

    s3_folder = new QLineEdit(m_config.s3_folder, page);
    s3_folder->setObjectName(QStringLiteral("s3_folder"));
    // textEdited fires only for user edits, not for setText, so the rewrite inside s3FolderChange
    // does not call it again.
    connect(s3_folder, &QLineEdit::textEdited, this, &PreferencesDialog::s3FolderChange);
    s3_password = new QLineEdit(m_config.s3_password, page);
    s3_password->setObjectName(QStringLiteral("s3_password"));
    s3_password->setEchoMode(QLineEdit::Password);
    s3_uploadAll = new QCheckBox(QStringLiteral("Upload all files again"), page);
    s3_uploadAll->setObjectName(QStringLiteral("s3_uploadAll"));
    s3_uploadAll->setChecked(m_config.UploadAll);
    // UploadAll goes into the config at once. storeAndWrite later sets it again from the same box.
    connect(s3_uploadAll, &QCheckBox::toggled, this, [this](bool on) { m_config.UploadAll = on; });

    Reminder_Time = new QTimeEdit(page);
    Reminder_Time->setObjectName(QStringLiteral("Reminder_Time"));
    Reminder_Time->setDisplayFormat(QStringLiteral("hh:mm AP"));
    // ReminderTime holds a fraction of a day; storeAndWrite divides milliseconds by 86,400,000.
    // For example, 0.75 is 64,800,000 ms, which is 18:00. ReminderSchedule::timeOf turns the
    // stored value back into a time.
    Reminder_Time->setTime(ReminderSchedule::timeOf(m_config.ReminderTime));
    auto* days = new QHBoxLayout;
    // The loop reads ticked.at(0) through ticked.at(6), so weekdaysFrom must return at least seven
    // entries. Index 0 is Monday.
    const QList<bool> ticked = PreferenceRules::weekdaysFrom(m_config.Weekdays);
    const QStringList names = {QStringLiteral("Mon "), QStringLiteral("Tue "), QStringLiteral("Wed "),
                               QStringLiteral("Thu "), QStringLiteral("Fri "), QStringLiteral("Sat "),
                               QStringLiteral("Sun ")};
    // Boxes are appended to chkWeekdays Monday to Sunday, and storeAndWrite collects them back in
    // that same order.
    for (int i = 0; i < 7; ++i) {
        auto* box = new QCheckBox(names.at(i), page);
        box->setObjectName(QStringLiteral("chkWeekday%1").arg(i + 1));
        box->setChecked(ticked.at(i));
        chkWeekdays.append(box);
        days->addWidget(box);
    }
    days->addStretch();

    auto* units = new QGroupBox(QStringLiteral("Units"), page);
    (new QVBoxLayout(units))->addWidget(Selected_units);
    auto* start = new QGroupBox(QStringLiteral("Start"), page);
    auto* startLayout = new QVBoxLayout(start);
    auto* autoRow = new QHBoxLayout;
    autoRow->addWidget(chkStartup, 1);
    autoRow->addWidget(addAuto);
    autoRow->addWidget(removeAuto);
    startLayout->addLayout(autoRow);
    startLayout->addWidget(start_minimized);
    auto* online = new QGroupBox(QStringLiteral("Online Reports"), page);
    auto* form = new QFormLayout(online);
    form->addRow(QStringLiteral("Give your report a unique name"), s3_folder);
    form->addRow(QStringLiteral("Enter a password to protect access to your calendar"), s3_password);
    form->addRow(QString(), s3_uploadAll);
    auto* reminders = new QGroupBox(QStringLiteral("ToDo Reminders"), page);
    auto* remindLayout = new QVBoxLayout(reminders);
    auto* hint = new QLabel(QStringLiteral("You can get reminders for any item placed in the \"Remind Me\" category. "
                                           "The auto start option above, should be turned on."),
                            page);
    hint->setWordWrap(true);
    hint->setStyleSheet(platform::Tones::textRule(hint->palette(), QColor(0x4f, 0x6d, 0x7a)));
    remindLayout->addWidget(hint);
    remindLayout->addWidget(Reminder_Time, 0, Qt::AlignLeft);
    remindLayout->addLayout(days);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(units);
    layout->addWidget(start);
    layout->addWidget(online);
    layout->addWidget(reminders);
    layout->addStretch();
    return page;
}

// Returns setAutoStart's result, true when the entry was added or removed. On failure it returns
// false either way, but only a removal shows the reason to the user.
bool PreferencesDialog::applyAutoStart(bool on)
{
    QString error;
    if (TConfig::setAutoStart(on, m_executable, &error))
        return true;
    // Adding fails silently; a removal says why it failed.
    if (!on)
        Dialogs::instance().error(QStringLiteral("Config.removeStartup  error: ") + error);
    return false;
}

// cleanLogName receives both the typed text and the last stored folder name. setText is skipped
// when nothing changed, so ordinary typing keeps the cursor where it is.
void PreferencesDialog::s3FolderChange(const QString& text)
{
    const QString cleaned = PreferenceRules::cleanLogName(text, m_config.s3_folder);
    if (cleaned != text)
        s3_folder->setText(cleaned);
}

// row <= 0 also covers -1, when there is no current row, and shows General. Any higher row maps to
// m_plugins.at(row - 1); for example, row 2 is the second plug-in. Both callbacks are optional,
// and an empty one is skipped. hideAll runs before the panel is shown and configure docks into it.
void PreferencesDialog::rowClick(int row)
{
    if (row <= 0) {
        m_headerIcon->setPixmap(windowIcon().pixmap(16, 16));
        m_headerLabel->setText(QStringLiteral("Settings"));
        m_pages->setCurrentIndex(0);
        return;
    }
    const PluginRow& plugin = m_plugins.at(row - 1);
    if (plugin.hideAll)
        plugin.hideAll();
    m_headerIcon->setPixmap(plugin.icon.pixmap(16, 16));
    m_headerLabel->setText(QStringLiteral("Aquarium ") + plugin.name);
    m_pages->setCurrentIndex(1);
    if (plugin.configure)
        plugin.configure(m_pluginPanel);
}

void PreferencesDialog::storeAndWrite()
{
    m_config.Units = Selected_units->currentIndex() == 0 ? QStringLiteral("US") : QStringLiteral("Metric");
    // For example, 07:30 is 27,000,000 ms, which is stored as 0.3125.
    m_config.ReminderTime = Reminder_Time->time().msecsSinceStartOfDay() / 86400000.0;
    QList<bool> ticked;
    for (QCheckBox* box : chkWeekdays)
        ticked.append(box->isChecked());
    m_config.Weekdays = PreferenceRules::weekdaysText(ticked);
    m_config.StartMinimized = start_minimized->isChecked();
    m_config.s3_folder = s3_folder->text();
    m_config.s3_password = s3_password->text();
    m_config.UploadAll = s3_uploadAll->isChecked();
    // The values stay in the settings in memory and are written again with the next save.
    if (const SaveResult saved = m_config.Write(); !saved)
        Dialogs::instance().error(saved.message());
}

// Every close, whether accepted or rejected, stores and writes before the dialog finishes. No
// close path discards the edits.
void PreferencesDialog::done(int result)
{
    storeAndWrite();
    QDialog::done(result);
}

} // namespace tidewell
