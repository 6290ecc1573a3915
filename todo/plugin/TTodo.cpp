#include "todo/plugin/TTodo.h"

#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "platform/com/WideString.h"
#include "platform/ui/WidgetDialogs.h"
#include "todo/core/TodoContext.h"
#include "todo/ui/TodoPage.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <exception>

using namespace foundation;
using namespace platform;

namespace todo {

using namespace Finplug;

namespace {
// Show docks a page only for this node name; any other node just closes the page.
const QString PageNode = QStringLiteral("To Do");

// Keeps the docked page the size of the host's panel.
class FillParent : public QObject
{
public:
    // Parented to the page, so it is deleted with it; the page must already have a parent widget
    // here.
    explicit FillParent(QWidget* page) : QObject(page), m_page(page) { page->parentWidget()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == m_page->parentWidget())
            m_page->setGeometry(m_page->parentWidget()->rect());
        // Returns false so the resize still reaches the parent.
        return false;
    }

private:
    QWidget* m_page;
};

// What one loaded copy of the library shares between its objects; the page goes before the
// log and folders it uses.
struct Library
{
    TodoContext context;
    QPointer<TodoPage> page;
    // The destructor body runs before the context member is destroyed, so the page goes while its
    // log still exists. The QPointer is null if Qt already deleted the page with its host.
    ~Library() { delete page.data(); }
};

Library& library()
{
    static Library l;
    return l;
}

TodoContext& context()
{
    return library().context;
}

void closePage()
{
    // Deleting a null pointer does nothing, so closing with no page is harmless.
    delete library().page.data();
    library().page = nullptr;
}

void installDialogs()
{
    // Static so the installed pointer stays valid; it is installed only when the application is a
    // widgets QApplication.
    static WidgetDialogs dialogs;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        Dialogs::install(&dialogs);
}

// Nothing thrown inside the library crosses into the host: it is logged and the call fails.
template <typename Call> Com::HResult guarded(const char* method, Call&& call)
{
    QString what;
    try {
        return call();
    } catch (const std::exception& e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        what = QStringLiteral("an unknown exception");
    }
    const QString line = QStringLiteral("Todo.") + QString::fromLatin1(method) + QStringLiteral(" caught ") + what;
    // Before Initialize there is no log yet, so the line goes to qWarning instead.
    if (TLevelLog* log = context().log())
        log->Error(line);
    else
        qWarning("%s", qPrintable(line));
    return Com::Fail;
}
} // namespace

TTodo::TTodo()
{
    Com::Module::objectCreated();
}

TTodo::~TTodo()
{
    Com::Module::objectDestroyed();
}

Com::HResult TTodo::QueryInterface(const Com::Guid& iid, void** object)
{
    if (!object)
        return Com::Pointer;
    // IUnknown and IFinplug both answer with the IFinplug base, giving one identity pointer.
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
    // Each successful query adds a reference that the caller must Release.
    AddRef();
    return Com::Ok;
}

std::uint32_t TTodo::AddRef()
{
    return m_refs.increment();
}

std::uint32_t TTodo::Release()
{
    const std::uint32_t left = m_refs.decrement();
    // The destructor is private, so deletion happens only here, when the last reference goes.
    if (left == 0)
        delete this;
    return left;
}

Com::HResult TTodo::Initialize(const char16_t* appDir, IPlugHost*)
{
    const Com::HResult hr = guarded("Initialize", [appDir] {
        closePage();
        installDialogs();
        context().start(Com::fromWide(appDir));
        context().log()->Info(QStringLiteral("Todo.Initialzed"));
        return Com::Ok;
    });
    // Any failure inside, including an exception, is reported as Com::False rather than Com::Fail.
    return hr == Com::Ok ? Com::Ok : Com::False;
}

Com::HResult TTodo::Finalize()
{
    return guarded("Finalize", [] {
        closePage();
        context().release();
        return Com::Ok;
    });
}

Com::HResult TTodo::SetDataRoot(const char16_t* base)
{
    return guarded("SetDataRoot", [base] {
        // A page shows the lists of the root it was opened on: it goes with the old root.
        closePage();
        return context().setDataRoot(Com::fromWide(base)) ? Com::Ok : Com::Unexpected;
    });
}

Com::HResult TTodo::Reserved()
{
    return Com::Ok;
}

Com::HResult TTodo::Activate(std::int32_t)
{
    // Not guarded; before Initialize this returns Com::False without logging.
    if (!context().log())
        return Com::False;
    context().log()->Info(QStringLiteral("Todo Activated"));
    return Com::Ok;
}

Com::HResult TTodo::WebPageRefresh()
{
    return guarded("WebPageRefresh", [] {
        if (!context().ready())
            return Com::Unexpected;
        // Reloads the open page, then rewrites every tank's report. Fail when any page could not
        // be written.
        if (TodoPage* page = library().page)
            page->reload();
        return context().refreshReports(QDate::currentDate()) == 0 ? Com::Ok : Com::Fail;
    });
}

Com::HResult TTodo::WebPageSubmit(std::int32_t, std::int32_t, std::int32_t, std::int32_t* result, std::int32_t)
{
    if (result)
        *result = 0;
    return Com::Ok;
}

Com::HResult TTodo::Show(Com::WindowHandle parent, const char16_t* tank, const char16_t* node)
{
    return guarded("TrackShow", [=] {
        if (!context().ready())
            return Com::Unexpected;
        // Closed for every node, so moving to another node under the tank removes the to-do page.
        closePage();
        if (Com::fromWide(node) != PageNode)
            return Com::Ok;
        // QWidget::find resolves only windows that belong to this process's Qt widgets.
        QWidget* host = parent ? QWidget::find(static_cast<WId>(parent)) : nullptr;
        if (!host) {
            context().log()->Error(QStringLiteral("Could not dock form frmTodo"));
            return Com::Ok;
        }
        // Parented to the host, so Qt deletes it along with the host window.
        auto* page = new TodoPage(context().dir()->DataDir, Com::fromWide(tank), context().shippedCategories(),
                                  context().log(), host);
        // Qt::Widget keeps it a child widget inside the host rather than a separate window.
        page->setWindowFlags(Qt::Widget);
        page->setGeometry(host->rect());
        new FillParent(page);
        page->show();
        library().page = page;
        return Com::Ok;
    });
}

Com::HResult TTodo::Hide()
{
    return guarded("TrackHide", [] {
        closePage();
        return Com::Ok;
    });
}

Com::HResult TTodo::Resize(std::int32_t width, std::int32_t height)
{
    return guarded("TrackResize", [=] {
        if (TodoPage* page = library().page)
            page->resize(width, height);
        return Com::Ok;
    });
}

Com::HResult TTodo::Write(std::int32_t level, const char16_t* text)
{
    // The contract counts levels from 1; the log's own table from 0.
    if (level < 1 || level > 5 || !context().log())
        return Com::Ok;
    // Maps contract levels 1 to 5 onto log levels 0 to 4; out-of-range levels are dropped
    // silently.
    context().log()->Write(level - 1, Com::fromWide(text));
    return Com::Ok;
}

} // namespace todo
