#include "TfrmWater.h"

#include "foundation/TPluginDir.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmWater::TfrmWater(const TPluginDir& dir, QWidget* parent)
    : ViewFrame(QStringLiteral("frmWater"), QStringLiteral("Water Change"),
                dir.PluginDir + QStringLiteral("Water Change.ico"), parent),
      m_dir(dir)
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgWater"));
    m_pages->setDocumentMode(true);
    m_pages->tabBar()->hide();
    body()->addWidget(m_pages, 1);
}

void TfrmWater::SetTank(const QString& tank, const QString& node)
{
    setTank(tank);
    m_node = node;
}

void TfrmWater::Load()
{
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeTab(0);
        delete page;
    }
    const QString icon = m_dir.PluginDir + QStringLiteral("Water Change.ico");
    const QString history = m_dir.DataDir + tank() + QStringLiteral("/water.txt");
    int changes = 0;
    if (QFileInfo::exists(history)) {
        const auto text = TextFile::read(history);
        if (text)
            for (const QString& line : TextFile::splitLines(*text))
                if (!line.trimmed().isEmpty())
                    ++changes;
    }
    if (changes == 0)
        m_pages->addTab(makeEmptyState(icon, QStringLiteral("No water changes logged for %1 yet").arg(tank()),
                                       QStringLiteral("Each partial water change is kept with its date and the "
                                                      "share of the tank volume replaced.")),
                        QStringLiteral("History"));
    else
        m_pages->addTab(makeEmptyState(icon, QStringLiteral("Water changes on file for %1").arg(tank()),
                                       changes == 1 ? QStringLiteral("One water change logged.")
                                                    : QStringLiteral("%1 water changes logged.").arg(changes)),
                        QStringLiteral("History"));
}
