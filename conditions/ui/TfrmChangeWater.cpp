/*
 * Records a water change in a modal dialog. It loads the tank's stored values through WaterLog and
 * lets the user set a date, the share of the volume (on a vertical bar), the volume and the kind.
 * percentChanged is the one refresh path for the figures; the bar, the volume box and the
 * constructor all call it. VolumeExit writes the volume and kind back to the tank's section, both
 * when those fields are left and on accept. accept first checks the change and keeps the dialog
 * open when it is refused.
 */
#include "conditions/ui/TfrmChangeWater.h"

#include "conditions/ui/WaterCharts.h"

#include "conditions/core/TConfig.h"
#include "foundation/Clock.h"
#include "foundation/FloatFormat.h"
#include "foundation/TPluginDir.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
// The share recorded when the bar is not moved; the bar shows it too.
constexpr int DefaultPercent = 5;
} // namespace

TfrmChangeWater::TfrmChangeWater(const TPluginDir& dir, const QString& tank, QWidget* parent)
    : QDialog(parent), m_dir(dir), m_tank(tank)
{
    setObjectName(QStringLiteral("frmChangeWater"));
    setWindowTitle(QStringLiteral("Water Change"));
    setModal(true);
    // m_values keeps the tank's stored fields. Its Unit is the word shown in the tank size, while
    // the words after the spin box and the changed volume come from the Metric setting.
    m_values = WaterLog::readTank(dir.AquariumsIniFile, tank);
    TConfig config(dir);
    // The setting is read once, so the unit words stay as they are for the life of the dialog.
    m_metric = config.Metric;

    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    m_tankSize = new QLabel(this);
    m_tankSize->setObjectName(QStringLiteral("lblTankSize"));
    form->addRow(QStringLiteral("Tank Size:"), m_tankSize);
    m_date = new QDateEdit(Clock::today(), this);
    m_date->setObjectName(QStringLiteral("dtpDate"));
    m_date->setDisplayFormat(QStringLiteral("MMM d, yyyy"));
    m_date->setCalendarPopup(true);
    // The upper bound is today at construction, so no future date can be picked.
    m_date->setMaximumDate(Clock::today());
    form->addRow(QStringLiteral("Date:"), m_date);
    auto* volumeRow = new QHBoxLayout();
    m_volume = new QSpinBox(this);
    m_volume->setObjectName(QStringLiteral("Tank Volume"));
    // The range is set before the value so that a stored volume above the spin box's default
    // maximum of 99 is not clipped; values outside 0 to 1,000,000 are clamped.
    m_volume->setRange(0, 1000000);
    m_volume->setValue(m_values.Volume);
    volumeRow->addWidget(m_volume);
    volumeRow->addWidget(new QLabel(m_metric ? QStringLiteral("Litres") : QStringLiteral("Gallons"), this));
    form->addRow(QStringLiteral("Tank Volume"), volumeRow);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cboKind"));
    m_kind->addItems({QStringLiteral("Freshwater"), QStringLiteral("Saltwater"), QStringLiteral("Brackish")});
    // A stored kind that is not one of the three standard entries is appended, so it can be
    // selected and written back unchanged.
    if (m_kind->findText(m_values.Kind) < 0)
        m_kind->addItem(m_values.Kind);
    m_kind->setCurrentText(m_values.Kind);
    form->addRow(QStringLiteral("Kind"), m_kind);
    column->addLayout(form);

    auto* barRow = new QHBoxLayout();
    m_bar = new QSlider(Qt::Vertical, this);
    m_bar->setObjectName(QStringLiteral("tbChange"));
    m_bar->setRange(0, 100);
    // With the appearance inverted, 0 sits at the top of the bar.
    m_bar->setInvertedAppearance(true); // dragged down, the share grows
    m_bar->setToolTip(QStringLiteral("Drag the bar down to set water change size"));
    m_bar->setMinimumHeight(150);
    barRow->addWidget(m_bar);
    m_picture = new WaterLevelPicture(this);
    barRow->addWidget(m_picture);
    auto* figures = new QVBoxLayout();
    figures->addWidget(new QLabel(QStringLiteral("Drag the bar down to set water change size"), this));
    m_percent = new QLabel(this);
    m_percent->setObjectName(QStringLiteral("lblPercent"));
    m_percent->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: 600;"));
    figures->addWidget(m_percent);
    m_changed = new QLabel(this);
    m_changed->setObjectName(QStringLiteral("lblChanged"));
    figures->addWidget(m_changed);
    m_salt = new QLabel(this);
    m_salt->setObjectName(QStringLiteral("lblSalt"));
    m_salt->setWordWrap(true);
    m_salt->setFixedWidth(180);
    figures->addWidget(m_salt);
    figures->addStretch(1);
    barRow->addLayout(figures, 1);
    column->addLayout(barRow);

    auto* buttons = new QDialogButtonBox(this);
    auto* save = buttons->addButton(QStringLiteral("Save Water Change"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("btnSave"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    column->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmChangeWater::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmChangeWater::reject);
    connect(m_bar, &QSlider::valueChanged, this, &TfrmChangeWater::percentChanged);
    connect(m_volume, &QSpinBox::editingFinished, this, &TfrmChangeWater::VolumeExit);
    // Each step of the volume refreshes the figures at the current share; only editingFinished
    // writes the volume.
    connect(m_volume, &QSpinBox::valueChanged, this, [this] { percentChanged(m_bar->value()); });
    // Picking a kind writes at once, the same as leaving the volume field.
    connect(m_kind, &QComboBox::activated, this, &TfrmChangeWater::VolumeExit);

    m_bar->setValue(DefaultPercent);
    // The explicit call fills the labels even when setValue emits nothing, which happens when the
    // new value equals the bar's current one.
    percentChanged(DefaultPercent);
}

QDate TfrmChangeWater::changeDate() const
{
    return m_date->date();
}

void TfrmChangeWater::setChangeDate(const QDate& day)
{
    m_date->setDate(day);
}

int TfrmChangeWater::percent() const
{
    return m_bar->value();
}

void TfrmChangeWater::setPercent(int percent)
{
    m_bar->setValue(percent);
}

int TfrmChangeWater::tankVolume() const
{
    return m_volume->value();
}

void TfrmChangeWater::setTankVolume(int volume)
{
    m_volume->setValue(volume);
}

void TfrmChangeWater::percentChanged(int percent)
{
    m_percent->setText(QString::number(percent) + u'%');
    m_picture->setPercent(percent);
    const double changed = WaterLog::changedVolume(m_volume->value(), percent);
    m_tankSize->setText(QString::number(m_volume->value()) + u' ' + m_values.Unit);
    // The "0.0" pattern shows the changed volume with one decimal, in locale format.
    m_changed->setText(FloatFormat::formatLocale(QStringLiteral("0.0"), changed) + u' ' +
                       (m_metric ? QStringLiteral("Litres") : QStringLiteral("Gallons")));
    const QString salt = WaterLog::saltText(changed, m_metric);
    m_salt->setText(salt);
    // An empty salt text hides the label, and saltText() then returns an empty string.
    m_salt->setVisible(!salt.isEmpty());
}

QString TfrmChangeWater::tankSizeText() const
{
    return m_tankSize->text();
}

QString TfrmChangeWater::changedText() const
{
    return m_changed->text();
}

QString TfrmChangeWater::saltText() const
{
    // isHidden is used rather than isVisible, so the answer does not depend on whether the dialog
    // itself is on screen.
    return m_salt->isHidden() ? QString() : m_salt->text();
}

SaveResult TfrmChangeWater::VolumeExit()
{
    // The widget values are copied into m_values before the write; every other field is written as
    // it was loaded.
    m_values.Volume = m_volume->value();
    m_values.Kind = m_kind->currentText();
    return WaterLog::writeTank(m_dir.AquariumsIniFile, m_tank, m_values);
}

void TfrmChangeWater::accept()
{
    // A non-empty reason shows a warning and leaves the dialog open, and nothing is written.
    const QString why = WaterLog::checkChange(changeDate(), percent(), Clock::today());
    if (!why.isEmpty()) {
        Dialogs::instance().message(Dialogs::Warning, windowTitle(), why);
        return;
    }
    // The change is taken all the same; only the tank's values stay as they were.
    if (const SaveResult saved = VolumeExit(); !saved)
        Dialogs::instance().error(saved.message());
    QDialog::accept();
}

} // namespace conditions
