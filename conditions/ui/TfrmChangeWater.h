#pragma once

#include "conditions/core/WaterLog.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QSlider;
class QSpinBox;
namespace foundation {
class TPluginDir;
}

namespace conditions {

class WaterLevelPicture;

// The water change dialog: date, share of the tank volume changed (a bar dragged down),
// the volume that is, and the salt the new water needs. Leaving the tank volume writes it
// (and the kind) to the tank's section of aquariums.ini.
class TfrmChangeWater : public QDialog
{
    Q_OBJECT

public:
    TfrmChangeWater(const foundation::TPluginDir& dir, const QString& tank, QWidget* parent);

    QDate changeDate() const;
    void setChangeDate(const QDate& day);
    int percent() const;
    void setPercent(int percent);
    int tankVolume() const;
    void setTankVolume(int volume);

    QString tankSizeText() const;
    QString changedText() const;
    QString saltText() const; // empty while hidden
    // Writes Change Volume and Kind (what leaving the field does).
    foundation::SaveResult VolumeExit();

    void accept() override;

private:
    void percentChanged(int percent);

    const foundation::TPluginDir& m_dir;
    QString m_tank;
    WaterTank m_values;
    bool m_metric = false;
    QDateEdit* m_date = nullptr;
    QSlider* m_bar = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_tankSize = nullptr;
    QLabel* m_changed = nullptr;
    QLabel* m_salt = nullptr;
    QSpinBox* m_volume = nullptr;
    QComboBox* m_kind = nullptr;
    WaterLevelPicture* m_picture = nullptr;
};

} // namespace conditions
