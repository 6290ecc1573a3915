/*
 * Opens, closes and resizes the plugin's docked forms: the configure and control panels, plus one
 * form each for the Calculations, Chemistry and Water Change nodes. Each form is held in a
 * QPointer and closed before a new one of its kind is made, so at most one of each exists. m_node
 * records the node last shown and routes hideTrack and resizeTrack. m_shownBooks keeps, per tank,
 * the book and year the monitor showed, so reopening Chemistry shows them again.
 */
#include "conditions/plugin/PluginViews.h"

#include "conditions/core/ConditionsContext.h"
#include "conditions/ui/Docking.h"
#include "conditions/ui/TfrmConfigure.h"
#include "conditions/ui/TfrmControl.h"
#include "conditions/ui/TfrmMonitor.h"
#include "conditions/ui/TfrmPhysics.h"
#include "conditions/ui/TfrmWater.h"

#include <QTabWidget>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
const QString Chemistry = QStringLiteral("Chemistry");
const QString Calculations = QStringLiteral("Calculations");
const QString WaterChangeNode = QStringLiteral("Water Change");

template <typename Form> void closeForm(QPointer<Form>& form, TLevelLog* log)
{
    // The QPointer is null once the form has been deleted, so Close runs only on a live form; the
    // pointer is cleared either way.
    if (form)
        Docking::Close(form.data(), log);
    form = nullptr;
}
} // namespace

void PluginViews::closeAll()
{
    TLevelLog* log = m_context.log();
    // closeMonitor goes first so the monitor's shown book is recorded before it closes.
    closeMonitor();
    closeForm(m_physics, log);
    closeForm(m_water, log);
    closeForm(m_configure, log);
    closeForm(m_control, log);
    m_node.clear();
}

void PluginViews::closeMonitor()
{
    // Only a loaded monitor with a chosen parameter is recorded, and it replaces any earlier entry
    // for the same tank.
    if (m_monitor && m_monitor->Loaded() && !m_monitor->Parameter().isEmpty())
        m_shownBooks.insert(m_monitor->tank(), {m_monitor->Parameter(), m_monitor->Year()});
    closeForm(m_monitor, m_context.log());
}

void PluginViews::showConfigure(QWidget* host)
{
    closeForm(m_configure, m_context.log());
    // Without a host, the old form is still closed and no new one is made.
    if (!host) {
        m_context.log()->Error(QStringLiteral("Could not dock form frmConfigure"));
        return;
    }
    m_configure = new TfrmConfigure(*m_context.dir(), *m_context.config(), host);
    Docking::Dock(m_configure, m_context.log());
}

void PluginViews::hideConfigure()
{
    closeForm(m_configure, m_context.log());
}

void PluginViews::showControl(QWidget* host)
{
    closeForm(m_control, m_context.log());
    if (!host) {
        m_context.log()->Error(QStringLiteral("Could not dock form frmControl"));
        return;
    }
    m_control = new TfrmControl(host);
    Docking::Dock(m_control, m_context.log());
}

void PluginViews::hideControl()
{
    closeForm(m_control, m_context.log());
}

void PluginViews::showTrack(QWidget* host, const QString& tank, const QString& node)
{
    // m_node is set before the check, so an unknown node also changes what hideTrack and
    // resizeTrack act on; forms of other nodes are not closed here.
    m_node = node;
    if (m_node != Chemistry && m_node != Calculations && m_node != WaterChangeNode)
        return;
    TLevelLog* log = m_context.log();
    const TPluginDir& dir = *m_context.dir();

    if (m_node == Calculations) {
        closeForm(m_physics, log);
        if (!host) {
            log->Error(QStringLiteral("Could not dock form frmPhysics"));
            return;
        }
        m_physics = new TfrmPhysics(dir, *m_context.config(), log, host);
        m_physics->Open(tank);
        Docking::Dock(m_physics, log);
    } else if (m_node == Chemistry) {
        closeMonitor();
        if (!host) {
            log->Error(QStringLiteral("Could not dock form frmMonitor"));
            return;
        }
        m_monitor = new TfrmMonitor(dir, log, host);
        m_monitor->Open(tank);
        // The remembered book is restored after Open loads the tank and before docking.
        if (const auto shown = m_shownBooks.constFind(tank); shown != m_shownBooks.constEnd())
            m_monitor->showBook(shown->first, shown->second);
        m_monitor->LayoutHeight = 650;
        Docking::Dock(m_monitor, log);
        m_monitor->layoutControls();
        m_monitor->StartSaveTimer();
    } else {
        closeForm(m_water, log);
        if (!host) {
            log->Error(QStringLiteral("Could not dock form frmWater"));
            return;
        }
        m_water = new TfrmWater(dir, host, log);
        // The form is kept hidden while setTank and Load run, before it is docked.
        m_water->hide();
        m_water->setTank(tank, m_node);
        m_water->Load();
        Docking::Dock(m_water, log);
    }
}

void PluginViews::hideTrack()
{
    TLevelLog* log = m_context.log();
    if (m_node == Chemistry)
        closeMonitor();
    else if (m_node == Calculations)
        closeForm(m_physics, log);
    else if (m_node == WaterChangeNode)
        closeForm(m_water, log);
    m_node.clear();
}

void PluginViews::resizeTrack(std::int32_t width, std::int32_t height)
{
    // The monitor is resized only while visible and on the Chemistry node, and its layout area is
    // 5 less in height and 10 less in width than the form.
    if (m_monitor && m_monitor->isVisible() && m_node == Chemistry) {
        m_monitor->resize(width, height);
        m_monitor->setLayoutSize(height - 5, width - 10);
        m_monitor->layoutControls();
    } else if (m_physics && m_node == Calculations) {
        m_physics->resize(width, height);
    }
    // The water form is checked separately and resizes its page control, not the form itself.
    if (m_water && m_water->isVisible() && m_node == WaterChangeNode) {
        m_water->PageControl()->resize(width, height);
        m_water->update();
    }
}

} // namespace conditions
