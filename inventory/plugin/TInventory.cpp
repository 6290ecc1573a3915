/*
 * Implements the COM-style plug-in object the host loads: reference counting, interface lookup,
 * and the calls for start-up, reports, docked pages and logging. Every TInventory in one loaded
 * library shares a single context and one set of views, built on first use. Most host calls run
 * through guarded, which turns any exception into a logged Com::Fail so nothing escapes into the
 * host. Show and WebPageRefresh answer Unexpected until the context reports ready.
 */
#include "inventory/plugin/TInventory.h"

#include "conditions/ui/Docking.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "inventory/core/InventoryContext.h"
#include "inventory/plugin/InventoryViews.h"
#include "platform/com/WideString.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QtGlobal>

#include <exception>

using namespace foundation;
using namespace platform;

namespace inventory {

using namespace Finplug;

namespace {
// What one loaded copy of the library shares between its objects; the windows go before
// the log and folders they use.
struct Library
{
    InventoryContext context;
    // Declared after context, so the views are destroyed first and can still use the context's log
    // while closing pages.
    InventoryViews views{context};
};

Library& library()
{
    // This function-local static is built on first call and lives until the library is unloaded.
    // It is shared by every TInventory.
    static Library l;
    return l;
}

InventoryContext& context()
{
    return library().context;
}

InventoryViews& views()
{
    return library().views;
}

// The library's own copy of the dialog seam answers with real boxes inside a GUI host.
void installDialogs()
{
    static WidgetDialogs dialogs;
    // Dialogs are installed only when the process runs a QApplication. In a host without a GUI,
    // the seam is left as it was.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        Dialogs::install(&dialogs);
}

// Nothing thrown inside the library crosses into the host: it is logged and the call fails.
void logCaught(const char* method, const QString& what)
{
    const QString line = QStringLiteral("Inventory.") + QString::fromLatin1(method) + QStringLiteral(" caught ") + what;
    // The context may not have a log yet, so the line then goes to qWarning instead.
    if (TLevelLog* log = context().log())
        log->Error(line);
    else
        qWarning("%s", qPrintable(line));
}

template <typename Call> Com::HResult guarded(const char* method, Call&& call)
{
    try {
        return call();
    } catch (const std::exception& e) {
        logCaught(method, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        logCaught(method, QStringLiteral("an unknown exception"));
    }
    // Reached only after a catch; a normal call returns its own result.
    return Com::Fail;
}
} // namespace

TInventory::TInventory()
{
    Com::Module::objectCreated();
}

TInventory::~TInventory()
{
    Com::Module::objectDestroyed();
}

Com::HResult TInventory::QueryInterface(const Com::Guid& iid, void** object)
{
    // A null out pointer gives Com::Pointer without touching the reference count.
    if (!object)
        return Com::Pointer;
    // IUnknown maps to the IFinplug base, so every identity query yields the same pointer.
    if (iid == Com::IUnknown::Iid || iid == IFinplug::Iid)
        *object = static_cast<IFinplug*>(this);
    else if (iid == IFinplugWebpage::Iid)
        *object = static_cast<IFinplugWebpage*>(this);
    else if (iid == IFinplugTrack::Iid)
        *object = static_cast<IFinplugTrack*>(this);
    else if (iid == IFinplugLog::Iid)
        *object = static_cast<IFinplugLog*>(this);
    else {
        *object = nullptr;
        return Com::NoInterface;
    }
    // Each successful query adds one reference, which the caller must release.
    AddRef();
    return Com::Ok;
}

std::uint32_t TInventory::AddRef()
{
    return m_refs.increment();
}

std::uint32_t TInventory::Release()
{
    const std::uint32_t left = m_refs.decrement();
    // The object deletes itself on the last release. The private destructor keeps deletion to this
    // path.
    if (left == 0)
        delete this;
    return left;
}

Com::HResult TInventory::Initialize(const char16_t* appDir, IPlugHost*)
{
    const Com::HResult hr = guarded("Initialize", [appDir] {
        // Pages from an earlier start are closed before the context is started again.
        views().closeAll();
        installDialogs();
        context().start(Com::fromWide(appDir));
        context().log()->Info(QStringLiteral("Inventory.Initialized"));
        return Com::Ok;
    });
    if (Com::failed(hr) && context().log())
        context().log()->Info(QStringLiteral("Inventory.Failed to Initialize"));
    // A failure is reported as Com::False rather than the Fail that guarded returns.
    return Com::failed(hr) ? Com::False : hr;
}

Com::HResult TInventory::Finalize()
{
    return guarded("Finalize", [] {
        views().closeAll();
        context().release();
        return Com::Ok;
    });
}

Com::HResult TInventory::SetDataRoot(const char16_t* base)
{
    return guarded("SetDataRoot", [base] {
        views().closeAll();
        // Pages are closed first because each was built on the old data folder. A refused root
        // gives Unexpected.
        return context().setDataRoot(Com::fromWide(base)) ? Com::Ok : Com::Unexpected;
    });
}

Com::HResult TInventory::Reserved()
{
    return Com::Ok;
}

Com::HResult TInventory::Activate(std::int32_t)
{
    // With no log yet there is nothing to record, and the host gets False.
    if (!context().log())
        return Com::False;
    context().log()->Info(QStringLiteral("Inventory Activated"));
    return Com::Ok;
}

Com::HResult TInventory::WebPageRefresh()
{
    return guarded("WebPageRefresh", [] {
        if (!context().ready())
            return Com::Unexpected;
        return context().writeReports() ? Com::Ok : Com::False;
    });
}

Com::HResult TInventory::WebPageSubmit(std::int32_t, std::int32_t, std::int32_t, std::int32_t* result, std::int32_t)
{
    // Submission is not used: the result is zeroed and the call succeeds.
    if (result)
        *result = 0;
    return Com::Ok;
}

Com::HResult TInventory::Show(Com::WindowHandle parent, const char16_t* tank, const char16_t* node)
{
    // The lambda copies the parent handle and the host's string pointers, and converts them inside
    // during the call.
    return guarded("TrackShow", [=] {
        if (!context().ready())
            return Com::Unexpected;
        views().showTrack(conditions::Docking::parentFromHandle(parent), Com::fromWide(tank), Com::fromWide(node));
        return Com::Ok;
    });
}

Com::HResult TInventory::Hide()
{
    return guarded("TrackHide", [] {
        views().hideTrack();
        return Com::Ok;
    });
}

Com::HResult TInventory::Resize(std::int32_t width, std::int32_t height)
{
    return guarded("TrackResize", [=] {
        views().resizeTrack(width, height);
        return Com::Ok;
    });
}

Com::HResult TInventory::Write(std::int32_t level, const char16_t* text)
{
    // The contract counts levels from 1; the log's own table from 0.
    if (level < 1 || level > 5 || !context().log())
        return Com::Ok;
    // For example, host level 1 becomes log level 0. Levels outside 1..5, or a missing log, are
    // ignored but still answered with Ok.
    context().log()->Write(level - 1, Com::fromWide(text));
    return Com::Ok;
}

} // namespace inventory
