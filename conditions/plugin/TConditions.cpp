#include "TConditions.h"

#include "Services.h"

#include "conditions/core/ShellCommand.h"
#include "conditions/ui/Docking.h"
#include "conditions/ui/TfrmConfigure.h"
#include "conditions/ui/TfrmControl.h"
#include "conditions/ui/TfrmMonitor.h"
#include "conditions/ui/TfrmPhysics.h"
#include "conditions/ui/TfrmWater.h"
#include "platform/com/WideString.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QTabWidget>

#include <exception>

using namespace Finplug;

namespace {
const QString Chemistry = QStringLiteral("Chemistry");
const QString Calculations = QStringLiteral("Calculations");
const QString WaterChange = QStringLiteral("Water Change");

// The library's own copy of the dialog seam answers with real boxes inside a GUI host.
void installDialogs()
{
    static WidgetDialogs dialogs;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        Dialogs::install(&dialogs);
}

template <typename Form> void closeForm(QPointer<Form>& form)
{
    if (form)
        Docking::Close(form.data(), services().Log.get());
    form = nullptr;
}
} // namespace

void Services::release()
{
    closeForm(Monitor);
    closeForm(Physics);
    closeForm(Water);
    closeForm(Configure);
    closeForm(Control);
    Node.clear();
    Log.reset();
    Config.reset();
    Dir.reset();
}

Services& services()
{
    static Services s;
    return s;
}

TConditions::TConditions()
{
    Com::Module::objectCreated();
}

TConditions::~TConditions()
{
    Com::Module::objectDestroyed();
}

Com::HResult TConditions::QueryInterface(const Com::Guid& iid, void** object)
{
    if (!object)
        return Com::Pointer;
    if (iid == Com::IUnknown::Iid || iid == IFinplug::Iid)
        *object = static_cast<IFinplug*>(this);
    else if (iid == IFinplugWebpage::Iid)
        *object = static_cast<IFinplugWebpage*>(this);
    else if (iid == IFinplugConfigure::Iid)
        *object = static_cast<IFinplugConfigure*>(this);
    else if (iid == IFinplugControl::Iid)
        *object = static_cast<IFinplugControl*>(this);
    else if (iid == IFinplugTrack::Iid)
        *object = static_cast<IFinplugTrack*>(this);
    else if (iid == IFinplugLog::Iid)
        *object = static_cast<IFinplugLog*>(this);
    else if (iid == IFinplugInvoke::Iid)
        *object = static_cast<IFinplugInvoke*>(this);
    else {
        *object = nullptr;
        return Com::NoInterface;
    }
    AddRef();
    return Com::Ok;
}

std::uint32_t TConditions::AddRef()
{
    return m_refs.increment();
}

std::uint32_t TConditions::Release()
{
    const std::uint32_t left = m_refs.decrement();
    if (left == 0)
        delete this;
    return left;
}

Com::HResult TConditions::Initialize(const char16_t* appDir, IPlugHost*)
{
    Services& s = services();
    try {
        s.release();
        const QString hostDir = Com::fromWide(appDir);
        s.Dir = std::make_unique<TPluginDir>(hostDir, QStringLiteral("Conditions"));
        s.Dir->SetDataRoot(QString());
        s.Log = std::make_unique<TLevelLog>(s.Dir->LogDir, QStringLiteral("Conditions"));
        s.Log->Info(QStringLiteral("Conditions.dir.mount: ") + hostDir);
        installDialogs();
        s.Config = std::make_unique<TConfig>(*s.Dir);
        s.Config->Save();
        s.Dir->SetDataRoot(QString(), s.Log.get());
        s.Log->Info(QStringLiteral("Conditions.Config.Initialzed"));
        s.Log->Info(QStringLiteral("Conditions.Initialzed"));
        return Com::Ok;
    } catch (const std::exception&) {
    } catch (...) {
    }
    if (s.Log)
        s.Log->Info(QStringLiteral("Conditions.Failed to Initialzed"));
    return Com::False;
}

Com::HResult TConditions::Finalize()
{
    services().release();
    return Com::Ok;
}

Com::HResult TConditions::SetDataRoot(const char16_t* base)
{
    Services& s = services();
    if (!s.ready())
        return Com::Unexpected;
    s.Dir->SetDataRoot(Com::fromWide(base), s.Log.get());
    s.Config->Load();
    return Com::Ok;
}

Com::HResult TConditions::Reserved()
{
    return Com::Ok;
}

Com::HResult TConditions::Activate(std::int32_t)
{
    if (!services().Log)
        return Com::False;
    services().Log->Info(QStringLiteral("Conditions Activated"));
    return Com::Ok;
}

Com::HResult TConditions::WebPageRefresh()
{
    return Com::Ok;
}

Com::HResult TConditions::WebPageSubmit(std::int32_t, std::int32_t, std::int32_t, std::int32_t* result, std::int32_t)
{
    if (result)
        *result = 0;
    return Com::Ok;
}

Com::HResult TConditions::ConfigureShow(Com::WindowHandle parent)
{
    Services& s = services();
    if (!s.ready())
        return Com::Unexpected;
    closeForm(s.Configure);
    QWidget* host = Docking::parentFromHandle(parent);
    if (!host) {
        s.Log->Error(QStringLiteral("Could not dock form frmConfigure"));
        return Com::Ok;
    }
    s.Configure = new TfrmConfigure(*s.Dir, *s.Config, host);
    Docking::Dock(s.Configure, s.Log.get());
    return Com::Ok;
}

Com::HResult TConditions::ConfigureHide()
{
    closeForm(services().Configure);
    return Com::Ok;
}

Com::HResult TConditions::ControlShow(Com::WindowHandle parent)
{
    Services& s = services();
    if (!s.ready())
        return Com::Unexpected;
    closeForm(s.Control);
    QWidget* host = Docking::parentFromHandle(parent);
    if (!host) {
        s.Log->Error(QStringLiteral("Could not dock form frmControl"));
        return Com::Ok;
    }
    s.Control = new TfrmControl(host);
    Docking::Dock(s.Control, s.Log.get());
    return Com::Ok;
}

Com::HResult TConditions::ControlHide()
{
    closeForm(services().Control);
    return Com::Ok;
}

Com::HResult TConditions::TrackShow(Com::WindowHandle parent, const char16_t* tank, const char16_t* node)
{
    Services& s = services();
    if (!s.ready())
        return Com::Unexpected;
    const QString tankName = Com::fromWide(tank);
    s.Node = Com::fromWide(node);
    if (s.Node != Chemistry && s.Node != Calculations && s.Node != WaterChange)
        return Com::Ok;
    QWidget* host = Docking::parentFromHandle(parent);
    TLevelLog* log = s.Log.get();

    if (s.Node == Calculations) {
        closeForm(s.Physics);
        if (!host) {
            log->Error(QStringLiteral("Could not dock form frmPhysics"));
            return Com::Ok;
        }
        s.Physics = new TfrmPhysics(*s.Dir, host);
        s.Physics->Open(tankName);
        Docking::Dock(s.Physics, log);
    } else if (s.Node == Chemistry) {
        closeForm(s.Monitor);
        if (!host) {
            log->Error(QStringLiteral("Could not dock form frmMonitor"));
            return Com::Ok;
        }
        s.Monitor = new TfrmMonitor(*s.Dir, log, host);
        s.Monitor->Open(tankName);
        s.Monitor->LayoutHeight = 650;
        Docking::Dock(s.Monitor, log);
        s.Monitor->LayoutControls();
        s.Monitor->StartSaveTimer();
    } else {
        closeForm(s.Water);
        if (!host) {
            log->Error(QStringLiteral("Could not dock form frmWater"));
            return Com::Ok;
        }
        s.Water = new TfrmWater(*s.Dir, host, log);
        s.Water->hide();
        s.Water->SetTank(tankName, s.Node);
        s.Water->Load();
        Docking::Dock(s.Water, log);
    }
    return Com::Ok;
}

Com::HResult TConditions::TrackHide()
{
    Services& s = services();
    if (s.Node == Chemistry)
        closeForm(s.Monitor);
    else if (s.Node == Calculations)
        closeForm(s.Physics);
    else if (s.Node == WaterChange)
        closeForm(s.Water);
    s.Node.clear();
    return Com::Ok;
}

Com::HResult TConditions::TrackResize(std::int32_t width, std::int32_t height)
{
    Services& s = services();
    if (s.Monitor && s.Monitor->isVisible() && s.Node == Chemistry) {
        s.Monitor->resize(width, height);
        s.Monitor->SetLayoutSize(height - 5, width - 10);
        s.Monitor->LayoutControls();
    } else if (s.Physics && s.Node == Calculations) {
        s.Physics->resize(width, height);
    }
    if (s.Water && s.Water->isVisible() && s.Node == WaterChange) {
        s.Water->PageControl()->resize(width, height);
        s.Water->update();
    }
    return Com::Ok;
}

Com::HResult TConditions::Write(std::int32_t level, const char16_t* text)
{
    // The contract counts levels from 1; the log's own table from 0.
    if (level < 1 || level > 5 || !services().Log)
        return Com::Ok;
    services().Log->Write(level - 1, Com::fromWide(text));
    return Com::Ok;
}

Com::HResult TConditions::Execute(const char16_t* command, const Com::Variant* params, Com::Variant* result,
                                  std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t)
{
    if (result)
        result->clear();
    if (!params)
        return Com::Ok;
    const ShellCommand plan = ShellCommand::plan(Com::fromWide(command), params->itemText(0), params->itemText(1));
    if (plan.action != ShellCommand::Nothing && !plan.run() && services().Log)
        services().Log->Error(QStringLiteral("Execute could not start ") +
                              (plan.program.isEmpty() ? plan.target : plan.program));
    return Com::Ok;
}
