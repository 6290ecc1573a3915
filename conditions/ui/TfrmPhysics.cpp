#include "TfrmPhysics.h"

#include "foundation/TPluginDir.h"
#include "platform/ProfileFile.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

TfrmPhysics::TfrmPhysics(const TPluginDir& dir, QWidget* parent)
    : ViewFrame(QStringLiteral("frmPhysics"), QStringLiteral("Calculations"),
                dir.PluginDir + QStringLiteral("Calculations.ico"), parent),
      m_dir(dir)
{
}

void TfrmPhysics::Open(const QString& tank)
{
    setTank(tank);
    delete m_content;
    const QString icon = m_dir.PluginDir + QStringLiteral("Calculations.ico");
    const ProfileFile ini(m_dir.AquariumsIniFile);
    const QString section = QStringLiteral("Tank_") + tank;
    const QStringList keys = ini.keys(section);
    if (keys.isEmpty()) {
        m_content = makeEmptyState(icon, QStringLiteral("No measurements recorded for %1 yet").arg(tank),
                                   QStringLiteral("The tank's shape, dimensions and derived figures are kept "
                                                  "with the host's tank settings."));
    } else {
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("card"));
        auto* form = new QFormLayout(card);
        form->setContentsMargins(20, 16, 20, 16);
        for (const QString& key : keys)
            form->addRow(key + u':', new QLabel(ini.readString(section, key), card));
        m_content = card;
    }
    body()->addWidget(m_content, 1);
}
