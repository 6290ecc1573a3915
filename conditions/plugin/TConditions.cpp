/*
 * Implements the plug-in object's host calls on top of one ConditionsContext and PluginViews pair
 * per loaded library, built on first use. Every TConditions instance the host makes reaches the
 * same log, settings and docked windows through context() and views(). Most calls run inside
 * guarded, which turns any exception into a logged line and Com::Fail; Initialize catches on its
 * own and answers Com::False instead. Show calls answer Com::Unexpected until the context reports
 * ready, and Finalize closes the windows before releasing the context.
 */
#include "conditions/plugin/TConditions.h"

#include "conditions/core/ConditionsContext.h"
#include "conditions/core/ShellCommand.h"
#include "conditions/plugin/PluginViews.h"
#include "conditions/ui/Docking.h"
#include "platform/com/WideString.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QtGlobal>

#include <exception>

using namespace foundation;
using namespace platform;

namespace conditions {

using namespace Finplug;
using conditions::ConditionsContext;
using conditions::PluginViews;

namespace {
// What one loaded copy of the library shares between its objects; the windows go
// before the log and folders they use.
struct Library
{
    // Declared before views, so it is built first and destroyed last; PluginViews holds a
    // reference to it, and its destructor closes every window.
    ConditionsContext context;
    PluginViews views{context};
};

Library& library()
{
    // A function-local static is built on the first call, so no shared state exists until the host
    // first calls in.
    static Library l;
    return l;
}

ConditionsContext& context()
{
    return library().context;
}

PluginViews& views()
{
    return library().views;
}

// The library's own copy of the dialog seam answers with real boxes inside a GUI host.
void installDialogs()
{
    // Static so the installed pointer outlives this call; it is installed only when the
    // application object is a QApplication, and not at all otherwise.
    static WidgetDialogs dialogs;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        Dialogs::install(&dialogs);
}

// Nothing thrown inside the library crosses into the host: it is logged (or, before the
// log exists, written to the process's own output) and the call fails.
void logCaught(const char* method, const QString& what)
{
    const QString line =
        QStringLiteral("Conditions.") + QString::fromLatin1(method) + QStringLiteral(" caught ") + what;
    if (TLevelLog* log = context().log())
        log->Error(line);
    else
        qWarning("%s", qPrintable(line));
}

// Passes call's own result through; anything thrown is logged under the method name and becomes
// Com::Fail, so call must return a Com::HResult.
template <typename Call> Com::HResult guarded(const char* method, Call&& call)
{
    try {
        return call();
    } catch (const std::exception& e) {
        logCaught(method, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        logCaught(method, QStringLiteral("an unknown exception"));
    }
    return Com::Fail;
}
} // namespace

TConditions::TConditions()
{
    Com::Module::objectCreated();
}

TConditions::~TConditions()
{
    Com::Module::objectDestroyed();
}

// IUnknown answers with the IFinplug pointer, so the same identity comes back for it each time. A
// successful query adds a reference the caller must Release. An unknown id nulls *object, and a
// null out-pointer returns Com::Pointer untouched.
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
    // left is a local, so returning it after delete this does not read the freed object.
    const std::uint32_t left = m_refs.decrement();
    if (left == 0)
        delete this;
    return left;
}

Com::HResult TConditions::Initialize(const char16_t* appDir, IPlugHost*)
{
    try {
        // Closing first means a repeated Initialize never keeps windows docked from before. The
        // host pointer is unused.
        views().closeAll();
        installDialogs();
        context().start(Com::fromWide(appDir));
        context().log()->Info(QStringLiteral("Conditions.Initialzed"));
        return Com::Ok;
    } catch (const std::exception& e) {
        logCaught("Initialize", QString::fromLocal8Bit(e.what()));
    } catch (...) {
        logCaught("Initialize", QStringLiteral("an unknown exception"));
    }
    // The failure line needs a log, so a throw before one exists leaves only the qWarning output.
    if (TLevelLog* log = context().log())
        log->Info(QStringLiteral("Conditions.Failed to Initialzed"));
    return Com::False;
}

Com::HResult TConditions::Finalize()
{
    return guarded("Finalize", [] {
        // Windows go before release so none outlives the log and settings it uses.
        views().closeAll();
        context().release();
        return Com::Ok;
    });
}

Com::HResult TConditions::SetDataRoot(const char16_t* base)
{
    return guarded("SetDataRoot",
                   [base] { return context().setDataRoot(Com::fromWide(base)) ? Com::Ok : Com::Unexpected; });
}

Com::HResult TConditions::Reserved()
{
    return Com::Ok;
}

Com::HResult TConditions::Activate(std::int32_t)
{
    // Without a log, activation logs nothing and answers Com::False; the value is ignored.
    if (!context().log())
        return Com::False;
    context().log()->Info(QStringLiteral("Conditions Activated"));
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
    return guarded("ConfigureShow", [parent] {
        // Show calls need a ready context; the Hide and Resize calls below skip the check.
        if (!context().ready())
            return Com::Unexpected;
        views().showConfigure(Docking::parentFromHandle(parent));
        return Com::Ok;
    });
}

Com::HResult TConditions::ConfigureHide()
{
    return guarded("ConfigureHide", [] {
        views().hideConfigure();
        return Com::Ok;
    });
}

Com::HResult TConditions::ControlShow(Com::WindowHandle parent)
{
    return guarded("ControlShow", [parent] {
        if (!context().ready())
            return Com::Unexpected;
        views().showControl(Docking::parentFromHandle(parent));
        return Com::Ok;
    });
}

Com::HResult TConditions::ControlHide()
{
    return guarded("ControlHide", [] {
        views().hideControl();
        return Com::Ok;
    });
}

Com::HResult TConditions::TrackShow(Com::WindowHandle parent, const char16_t* tank, const char16_t* node)
{
    return guarded("TrackShow", [=] {
        if (!context().ready())
            return Com::Unexpected;
        views().showTrack(Docking::parentFromHandle(parent), Com::fromWide(tank), Com::fromWide(node));
        return Com::Ok;
    });
}

Com::HResult TConditions::TrackHide()
{
    return guarded("TrackHide", [] {
        views().hideTrack();
        return Com::Ok;
    });
}

Com::HResult TConditions::TrackResize(std::int32_t width, std::int32_t height)
{
    return guarded("TrackResize", [=] {
        views().resizeTrack(width, height);
        return Com::Ok;
    });
}

Com::HResult TConditions::Write(std::int32_t level, const char16_t* text)
{
    // The contract counts levels from 1; the log's own table from 0.
    if (level < 1 || level > 5 || !context().log())
        return Com::Ok;
    // For example, level 3 becomes index 2; levels 0 or 6 return Com::Ok without writing.
    context().log()->Write(level - 1, Com::fromWide(text));
    return Com::Ok;
}

Com::HResult TConditions::Execute(const char16_t* command, const Com::Variant* params, Com::Variant* result,
                                  std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t)
{
    // result is cleared even when nothing runs, and the trailing integers are ignored.
    if (result)
        result->clear();
    if (!params)
        return Com::Ok;
    return guarded("Execute", [&] {
        // Only the first two items of params reach the plan, as text.
        const ShellCommand plan = ShellCommand::plan(Com::fromWide(command), params->itemText(0), params->itemText(1));
        // A Nothing plan is not run; a failed start is logged naming the program, or the target
        // when there is no program, yet the call still answers Com::Ok.
        if (plan.action != ShellCommand::Nothing && !plan.run() && context().log())
            context().log()->Error(QStringLiteral("Execute could not start ") +
                                   (plan.program.isEmpty() ? plan.target : plan.program));
        return Com::Ok;
    });
}

} // namespace conditions
