/*
 * Loads a plug-in the way the host does. It registers the staged library through its server entry,
 * creates the IFinplug core by class id, optionally initializes it with the staged folder, and
 * shows the panel. A failed step records a test failure through QTest::qVerify and returns false.
 * The destructor finalizes any core that was created and drops the reference.
 */
#include "tests/support/PluginLoader.h"

#include "platform/com/ComRuntime.h"
#include "platform/com/WideString.h"
#include "tests/support/StagedInstall.h"

#include <QDir>
#include <QTest>

using namespace platform;
using namespace Finplug;

PluginLoader::~PluginLoader()
{
    if (core)
        core->Finalize();
    core = {};
}

QString PluginLoader::stage()
{
    return StagedInstall::dir();
}

bool PluginLoader::load(const QSize& panelSize, bool initialize, const QString& library, const Com::Guid& clsid)
{
    // The plug-in's data lives where the tests look for it: under HOME, not the XDG folder
    // run_isolated.sh names.
    qputenv("XDG_DATA_HOME", (QDir::homePath() + QStringLiteral("/.local/share")).toUtf8());
    if (!QTest::qVerify(Com::callServerEntry(stage() + library, Com::ServerCall::Register).ok(), "register", "",
                        __FILE__, __LINE__))
        return false;
    Com::HResult hr = Com::Fail;
    core = Com::createInstance<IFinplug>(clsid, &hr);
    if (!QTest::qVerify(bool(core), "create", qPrintable(Com::statusText(hr)), __FILE__, __LINE__))
        return false;
    // The core is initialized with no host object, only the staged folder.
    if (initialize &&
        !QTest::qVerify(core->Initialize(Com::wide(stage()), nullptr) == Com::Ok, "Initialize", "", __FILE__, __LINE__))
        return false;
    panel.resize(panelSize);
    panel.show();
    return true;
}

Com::WindowHandle PluginLoader::handle() const
{
    // winId creates the panel's native window if it does not exist yet, giving the plug-in a real
    // handle to dock into.
    return static_cast<Com::WindowHandle>(panel.winId());
}
