/*
 * Loads, starts and drives the host's plug-ins, and registers their libraries. LoadAll reads each
 * allowed, not-disabled folder's info.ini into a PluginEntry and keeps it in m_plugins, sorted by
 * folder name. createAndStart then creates the object from its class identifier, initialises it
 * with the host interface and activates it. Page, resize, menu and tree calls address an entry by
 * its index and pass through guarded, so only started plug-ins are reached. Registration runs
 * regsvr in a child process, or calls the libraries' entry points in process, and both depend on
 * the Disabled setting last stored in m_disabled.
 */
#include "host/core/plugin/TPlugin.h"

#include "foundation/CommaText.h"
#include "foundation/FolderOps.h"
#include "foundation/SafeName.h"
#include "foundation/TDir.h"
#include "foundation/TLog.h"
#include "platform/Dialogs.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/WideString.h"
#include "plugin_contract/FinplugIntf.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QProcess>

#include <algorithm>
#include <exception>

using namespace foundation;
using namespace platform;

namespace tidewell {

using namespace Finplug;

namespace {
// The info.ini section that ensureRegistered reads GUID, Name and FileName from.
const QString PluginSection = QStringLiteral("Plugin");

// The word comes first and the kind text second, in the same order as the contains(folder,
// disabled) calls in this file.
bool kindIs(const QString& word, const QString& kind)
{
    return Finplug::contains(word, kind);
}

QString statusMessage(const PluginEntry& p, const QString& operation, Com::HResult hr)
{
    return p.Name() + u'.' + operation + QStringLiteral(": ") + Com::statusText(hr);
}

// Success gives a default PluginResult: ok set and an empty message.
PluginResult checked(const PluginEntry& p, const QString& operation, Com::HResult hr)
{
    if (Com::succeeded(hr))
        return {};
    return PluginResult::failure(statusMessage(p, operation, hr));
}
} // namespace

bool TPlugin::isAllowed(const QString& folder)
{
    const QStringList allowed = CommaText::split(AllowList);
    return std::any_of(allowed.begin(), allowed.end(),
                       [&](const QString& name) { return name.compare(folder, Qt::CaseInsensitive) == 0; });
}

// Both references must outlive the manager. m_host starts as the manager's own PlugHost until
// setHost is called.
TPlugin::TPlugin(TDir& dir, TLog& log) : m_dir(dir), m_log(log)
{
}

TPlugin::~TPlugin()
{
    // Finalize reaches the started plug-ins here, before their objects and logs are freed.
    UnloadAll();
}

void TPlugin::Start()
{
    // Drops any entries already listed, without calling Finalize on them. LoadAll rebuilds the
    // list.
    m_plugins.clear();
    // The host names its own interface as the class implementing the category, so the
    // category entry is created or refreshed at every start.
    const Com::HResult hr = registerCategory(IPlugHost::Iid, true);
    // A failed category registration is only logged, and the start goes on.
    if (Com::failed(hr))
        m_log.Error(QStringLiteral("Plugin.RegisterCategory failed: ") + Com::statusText(hr));
}

QString TPlugin::libraryFor(const QString& name, const QString& fileName) const
{
    // Both parts are checked before they are joined into a path. The ".so" suffix is added before
    // the check, so the file name is tested as it will be looked up.
    if (!SafeName::isSafe(name) || !SafeName::isSafe(fileName + QStringLiteral(".so")))
        return QString();
    return SafeName::findCaseInsensitive(m_dir.PluginDir, name + u'/' + fileName + QStringLiteral(".so"));
}

int TPlugin::ensureRegistered(const QString& disabled)
{
    // Kept so that a later registerPlugins leaves out the same folders.
    m_disabled = disabled;
    int registered = 0;
    // PluginDir is joined to folder names with no separator added, as everywhere in this file.
    for (const QString& folder : QDir(m_dir.PluginDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!isAllowed(folder) || Finplug::contains(folder, disabled))
            continue;
        const ProfileFile info(m_dir.PluginDir + folder + QStringLiteral("/info.ini"));
        const auto clsid = Com::Guid::fromString(info.readString(PluginSection, QStringLiteral("GUID")));
        // Name falls back to the folder name when info.ini has none.
        const QString name = info.readString(PluginSection, QStringLiteral("Name"), folder);
        const QString library = libraryFor(name, info.readString(PluginSection, QStringLiteral("FileName")));
        // Skips the folder when the GUID does not parse, when the name is unsafe or the library is
        // not found, or when the path is not a regular file.
        if (!clsid || library.isEmpty() || !QFileInfo(library).isFile())
            continue;
        const QString current = Com::ClassRegistry().libraryPath(*clsid);
        // canonicalFilePath resolves links and case. When the registered file no longer exists,
        // its canonical path is empty, the paths differ, and the library is registered again.
        if (!current.isEmpty() && QFileInfo(current).canonicalFilePath() == QFileInfo(library).canonicalFilePath())
            continue;
        m_log.Info(QStringLiteral("Plugin.Register ") + library);
        // Only a regsvr run that exits normally with code 0 is counted.
        if (RegisterLibrary(library, QStringLiteral("/s")))
            ++registered;
    }
    return registered;
}

void TPlugin::LoadAll(const QString& disabled, const Progress& progress)
{
    m_log.Debug(QStringLiteral("Plugin.ListLoadAll"));
    // Stored before loading so that registerPlugins and later runs see the same setting.
    m_disabled = disabled;
    // Finalizes and frees any earlier load, so calling LoadAll again starts from an empty list.
    UnloadAll();
    const QString listing = FolderOps::listFolders(m_dir.PluginDir, QStringLiteral("*"));
    m_log.Info(QStringLiteral("Loading ") + listing);
    const QStringList folders = CommaText::split(listing);
    // With no folders, the loop does not run, so n is never used as a divisor.
    const int n = static_cast<int>(folders.size());
    for (int i = 0; i < n; ++i) {
        const QString& folder = folders[i];
        // The setting may name several folders; the allow-list admits whole names only.
        if (Finplug::contains(folder, disabled) || !isAllowed(folder))
            continue;
        // Progress runs from 10 up to 59. For example, with n = 3 and i = 2: 2/3 × 50 = 33.3,
        // truncated to 33, plus 10 gives 43.
        if (progress)
            progress(static_cast<int>(double(i) / n * 50) + 10, QStringLiteral("Loading plugin ") + folder);
        bool loaded = false;
        // An exception from one plug-in is logged and the next folder is tried. An entry inserted
        // before the throw stays in the list.
        try {
            loaded = loadOne(folder);
        } catch (const std::exception& e) {
            m_log.Error(folder + QStringLiteral(" threw while loading: ") + QString::fromUtf8(e.what()));
        } catch (...) {
            m_log.Error(folder + QStringLiteral(" threw while loading"));
        }
        // A false result covers a thrown load and an unparsable GUID. A missing name returns true
        // and writes only its own line.
        if (!loaded) {
            if (progress)
                progress(static_cast<int>(double(i) / n * 50) + 10, QStringLiteral("Error loading plugin ") + folder);
            m_log.Error(folder + QStringLiteral(" did not load "));
        }
    }
}

bool TPlugin::loadOne(const QString& folder)
{
    m_log.Debug(folder + QStringLiteral(".List_Add"));
    auto p = std::make_unique<PluginEntry>();
    p->Folder = folder;
    p->Info.Name = folder;
    // Each plug-in logs to its own file under LogDir, named after its folder. The entry owns the
    // log.
    p->PluginLog = std::make_unique<TLog>(m_dir.LogDir, folder);

    TLog* own = p->PluginLog.get();
    // The reader gets two sinks. The first writes only to the plug-in's log; the second writes to
    // the host log as well. Both capture the raw log pointer, which stays valid while the entry
    // lives.
    InfoReader reader(m_dir.PluginDir + folder + QStringLiteral("/info.ini"), folder,
                      {[own](const QString& line) { own->Debug(line); },
                       [this, own](const QString& line) {
                           m_log.Debug(line);
                           own->Debug(line);
                       }});
    // Replaces the whole Info, including the Name set from the folder above.
    p->Info = InfoReader::readAll(reader, folder);
    if (!p->Info.hasName()) {
        m_log.Error(QStringLiteral("Failed to Load plugin : ") + folder);
        // The entry is discarded here and never inserted, so indices cover only folders whose info
        // names the plug-in.
        return true; // skipped with its own line, not a load error
    }
    m_log.Debug(p->Name() + QStringLiteral(".LoadIcon16"));
    p->SmallIcon = m_dir.PluginDir + folder + QStringLiteral("/icon.ico");
    p->LibraryPath = libraryFor(p->Name(), p->Info.FileName);

    // Kept sorted by folder name without regard to case.
    PluginEntry& entry = *p;
    // Inserts before the first entry whose folder sorts after this one. With [alpha, Gamma],
    // "beta" goes between them, and equal names go after the existing ones.
    const auto at = std::find_if(m_plugins.begin(), m_plugins.end(), [&](const auto& other) {
        return other->Folder.compare(folder, Qt::CaseInsensitive) > 0;
    });
    m_plugins.insert(at, std::move(p));

    const auto clsid = Com::Guid::fromString(entry.Info.GUID);
    // The entry stays listed in stage Listed. No call reaches it, and the false result makes
    // LoadAll log a load error.
    if (!clsid) {
        entry.PluginLog->Error(entry.Name() + QStringLiteral(".GUID is not a class identifier: ") + entry.Info.GUID);
        return false;
    }
    createAndStart(entry);
    return true;
}

Com::ComPtr<Com::IUnknown> TPlugin::CreateObject(PluginEntry& p, const Com::Guid& clsid)
{
    Com::HResult hr = Com::Ok;
    // hr receives the creation status, used below for the failure text.
    auto obj = Com::createInstance<Com::IUnknown>(clsid, &hr);
    if (obj)
        m_log.Info(p.Name() + QStringLiteral(".ComObjectCreated"));
    else
        p.PluginLog->Error(p.Name() + QStringLiteral(".CreateObject: ") + Com::statusText(hr));
    return obj;
}

void TPlugin::createAndStart(PluginEntry& p)
{
    // Relies on loadOne having returned before this call when the GUID does not parse.
    const Com::Guid clsid = *Com::Guid::fromString(p.Info.GUID);
    // Measured before any install or registration below, so it reflects the files as found at
    // load.
    const bool libraryExists = !p.LibraryPath.isEmpty() && QFileInfo(p.LibraryPath).isFile();

    p.Obj = CreateObject(p, clsid);
    // The first failure asks the user. A Yes answer runs the in-process registration and the shell
    // script.
    if (!p.Obj) {
        const auto answer = Dialogs::instance().question(
            QString(),
            QStringLiteral("Tidewell Plugins have not been installed correctly? Would you like to install now?"));
        if (answer == Dialogs::Yes) {
            m_log.Error(QStringLiteral("plugins.missing"));
            installAndRegisterPlugins();
        }
    }
    // The object is created again whether or not the first attempt worked, so an install just run
    // is picked up.
    p.Obj = CreateObject(p, clsid);
    // The last attempt registers the library through regsvr and creates the object once more. Only
    // if that fails is the user told to run the script.
    if (!p.Obj && libraryExists) {
        RegisterLibrary(p.LibraryPath, QStringLiteral("/s"));
        p.Obj = CreateObject(p, clsid);
        if (!p.Obj)
            Dialogs::instance().error(p.Name() + QStringLiteral(" plugin is not registered ... run ") +
                                      registerScript());
    }
    if (!p.Obj)
        return;
    p.State = PluginEntry::Created;

    // Without the library file, the object stays Created. usable() is false, so guarded refuses
    // every call.
    if (!libraryExists) {
        m_log.Error(p.Name() + QStringLiteral(" Failed to Initialise"));
        p.PluginLog->Error(QStringLiteral("Library missing: ") + m_dir.PluginDir + p.Name() + u'/' + p.Info.FileName +
                           QStringLiteral(".so"));
        return;
    }
    // Starts as NoInterface, so a plug-in without IFinplug counts as failed to initialise.
    Com::HResult hr = Com::NoInterface;
    if (const auto core = p.Obj.as<IFinplug>(&hr)) {
        const QString appDir = m_dir.AppDir;
        // The plug-in receives the host interface set by setHost, or the manager's own.
        hr = core->Initialize(Com::wide(appDir), m_host);
    }
    if (Com::failed(hr)) {
        m_log.Error(p.Name() + QStringLiteral(" Failed to Initialise"));
        return;
    }
    m_log.Info(p.Name() + QStringLiteral(".CallingInitialze:") + p.LibraryPath);
    p.State = PluginEntry::Initialized;

    if (const auto core = p.Obj.as<IFinplug>(&hr))
        hr = core->Activate(0);
    // A failed Activate leaves the stage at Initialized. The plug-in is still usable and receives
    // calls.
    if (Com::failed(hr)) {
        m_log.Error(p.Name() + QStringLiteral(" Failed to Activate"));
        return;
    }
    m_log.Info(p.Name() + QStringLiteral(".Activated "));
    p.State = PluginEntry::Activated;
}

void TPlugin::UnloadAll()
{
    for (auto& p : m_plugins) {
        // Entries that never initialised are not finalised.
        if (!p->usable())
            continue;
        Com::HResult hr = Com::NoInterface;
        if (const auto core = p->Obj.as<IFinplug>(&hr))
            hr = core->Finalize();
        // A failed Finalize is only logged; the entry is still removed below.
        if (Com::failed(hr))
            m_log.Error(statusMessage(*p, QStringLiteral("Finalize"), hr));
    }
    // Releasing the objects and freeing the logs.
    m_plugins.clear();
}

const PluginEntry* TPlugin::at(int plugin) const
{
    // Returns null for -1 and any index past the end.
    return plugin >= 0 && plugin < count() ? m_plugins[plugin].get() : nullptr;
}

int TPlugin::indexOf(const QString& name) const
{
    // Matches the display name, not the folder, without regard to case. The first match wins.
    for (int i = 0; i < count(); ++i)
        if (m_plugins[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

PluginEntry* TPlugin::guarded(int plugin, const QString& operation)
{
    // For example, with three plug-ins, operation "ShowPage" and index 7, this logs
    // "Plugin.ShowPage: no plug-in 7".
    if (plugin < 0 || plugin >= count()) {
        m_log.Error(QStringLiteral("Plugin.%1: no plug-in %2").arg(operation).arg(plugin));
        return nullptr;
    }
    PluginEntry* p = m_plugins[plugin].get();
    if (!p->usable()) {
        m_log.Error(p->Name() + u'.' + operation + QStringLiteral(" skipped: the plug-in did not start"));
        return nullptr;
    }
    return p;
}

void TPlugin::SetDataRoot(const QString& base)
{
    for (int i = 0; i < count(); ++i) {
        PluginEntry* p = guarded(i, QStringLiteral("SetDataRoot"));
        if (!p)
            continue;
        Com::HResult hr = Com::NoInterface;
        if (const auto core = p->Obj.as<IFinplug>(&hr))
            hr = core->SetDataRoot(Com::wide(base));
        if (Com::failed(hr))
            Dialogs::instance().error(p->Name() + base);
    }
}

void TPlugin::RefreshWebPages()
{
    for (int i = 0; i < count(); ++i) {
        // Plug-ins that offer no web page are passed over before guarded, so they write no log
        // line.
        if (!m_plugins[i]->Info.offers(QStringLiteral("Webpage")))
            continue;
        PluginEntry* p = guarded(i, QStringLiteral("WebPageRefresh"));
        if (!p)
            continue;
        Com::HResult hr = Com::NoInterface;
        if (const auto web = p->Obj.as<IFinplugWebpage>(&hr))
            hr = web->WebPageRefresh();
        if (Com::failed(hr))
            m_log.Debug(p->Name() + QStringLiteral(".WebPageRefresh  Failed"));
    }
}

PluginResult TPlugin::ShowPage(int plugin, Com::WindowHandle parentWnd, const QString& kind, const QString& node,
                               const QString& tank)
{
    // The failure names the plug-in when the index exists but it did not start. Otherwise it names
    // "Plugin".
    PluginEntry* p = guarded(plugin, QStringLiteral("ShowPage"));
    if (!p)
        return PluginResult::failure((at(plugin) ? at(plugin)->Name() : QStringLiteral("Plugin")) +
                                     QStringLiteral(" is not loaded"));
    // Set before the call, so HideAll later tries to hide this kind even if Show failed.
    p->ActiveKind = kind;
    // Starts as NoInterface, so a plug-in lacking the interface for the kind returns a failed
    // result.
    Com::HResult hr = Com::NoInterface;
    if (kindIs(QStringLiteral("Trigger"), kind)) {
        if (const auto i = p->Obj.as<IFinplugTrigger>(&hr))
            hr = i->Show(parentWnd);
    } else if (kindIs(QStringLiteral("Command"), kind)) {
        if (const auto i = p->Obj.as<IFinplugCommand>(&hr))
            hr = i->Show(parentWnd);
    } else if (kindIs(QStringLiteral("Monitor"), kind)) {
        if (const auto i = p->Obj.as<IFinplugMonitor>(&hr))
            hr = i->Show(parentWnd);
    } else if (kindIs(QStringLiteral("Track"), kind)) {
        // An empty tank closes the track view: the kind is cleared and success returned. A tank or
        // node of spaces only also returns success with nothing shown, but ActiveKind keeps
        // "Track".
        if (tank.isEmpty()) {
            p->ActiveKind.clear();
            return {};
        }
        if (tank.trimmed().isEmpty() || node.trimmed().isEmpty())
            return {};
        if (const auto i = p->Obj.as<IFinplugTrack>(&hr))
            hr = i->Show(parentWnd, Com::wide(tank), Com::wide(node));
        // A failed track page runs the full install and asks for a restart. The failed result is
        // still returned below.
        if (Com::failed(hr)) {
            m_log.Error(QStringLiteral("plugins.missing"));
            Dialogs::instance().info(QStringLiteral("Plugins missing. Program will try registering them now"));
            installAndRegisterPlugins();
            Dialogs::instance().info(
                QStringLiteral("Please restart the program! If the plugins are still missing, run ") +
                registerScript());
        }
    } else if (kindIs(QStringLiteral("Configure"), kind)) {
        if (const auto i = p->Obj.as<IFinplugConfigure>(&hr))
            hr = i->Show(parentWnd);
    } else if (kindIs(QStringLiteral("Log"), kind)) {
        // Only checks that the log interface exists; nothing is shown.
        p->Obj.as<IFinplugLog>(&hr);
    } else if (kindIs(QStringLiteral("Control"), kind)) {
        if (const auto i = p->Obj.as<IFinplugControl>(&hr))
            hr = i->Show(parentWnd);
    } else {
        // Unknown kinds show nothing and succeed.
        hr = Com::Ok;
    }
    return checked(*p, QStringLiteral("Show"), hr);
}

PluginResult TPlugin::HidePage(int plugin, const QString& kind)
{
    PluginEntry* p = guarded(plugin, QStringLiteral("HidePage"));
    if (!p)
        return PluginResult::failure(QStringLiteral("Plugin is not loaded"));
    Com::HResult hr = Com::NoInterface;
    if (kindIs(QStringLiteral("Trigger"), kind)) {
        if (const auto i = p->Obj.as<IFinplugTrigger>(&hr))
            hr = i->Hide();
    } else if (kindIs(QStringLiteral("Command"), kind)) {
        if (const auto i = p->Obj.as<IFinplugCommand>(&hr))
            hr = i->Hide();
    } else if (kindIs(QStringLiteral("Monitor"), kind)) {
        if (const auto i = p->Obj.as<IFinplugMonitor>(&hr))
            hr = i->Hide();
    } else if (kindIs(QStringLiteral("Track"), kind)) {
        if (const auto i = p->Obj.as<IFinplugTrack>(&hr))
            hr = i->Hide();
    } else if (kindIs(QStringLiteral("Configure"), kind)) {
        if (const auto i = p->Obj.as<IFinplugConfigure>(&hr))
            hr = i->Hide();
    } else if (kindIs(QStringLiteral("Control"), kind)) {
        if (const auto i = p->Obj.as<IFinplugControl>(&hr))
            hr = i->Hide();
    } else {
        hr = Com::Ok; // "Log" and unknown kinds hide nothing
    }
    return checked(*p, QStringLiteral("Hide"), hr);
}

void TPlugin::HideAll(const QString& keepKind)
{
    m_log.Debug(QStringLiteral("Plugin.UnDackALll"));
    for (int i = 0; i < count(); ++i) {
        PluginEntry& p = *m_plugins[i];
        // Skips entries with no page shown. When keepKind is given, it also skips pages of that
        // kind.
        if (p.ActiveKind.isEmpty() || (!keepKind.isEmpty() && kindIs(keepKind, p.ActiveKind)))
            continue;
        // The result is ignored; the kind is cleared even when hiding fails.
        HidePage(i, p.ActiveKind);
        p.ActiveKind.clear();
    }
}

PluginResult TPlugin::ResizePage(int plugin, int width, int height)
{
    PluginEntry* p = guarded(plugin, QStringLiteral("ResizePage"));
    if (!p)
        return PluginResult::failure(QStringLiteral("Plugin is not loaded"));
    Com::HResult hr = Com::Ok;
    // The branch follows what the plug-in offers, not the page shown, checked in the order
    // Command, Monitor, Track. A Command plug-in is only checked for its interface. A plug-in
    // offering none of the three succeeds.
    if (p->Info.offers(QStringLiteral("Command"))) {
        p->Obj.as<IFinplugCommand>(&hr);
    } else if (p->Info.offers(QStringLiteral("Monitor"))) {
        if (const auto i = p->Obj.as<IFinplugMonitor>(&hr))
            hr = i->Resize(width, height);
    } else if (p->Info.offers(QStringLiteral("Track"))) {
        if (const auto i = p->Obj.as<IFinplugTrack>(&hr))
            hr = i->Resize(width, height);
    }
    return checked(*p, QStringLiteral("Resize"), hr);
}

QList<TPlugin::MenuRow> TPlugin::FillMenu(const QString& caption, const QString& filter, bool skipDisabled) const
{
    m_log.Debug(QStringLiteral("Plugin.LoadMenu(Filter=") + filter + QStringLiteral(",skipDisabled=") +
                (skipDisabled ? QStringLiteral("True") : QStringLiteral("False")) + u')');
    QList<MenuRow> rows;
    // The caption row comes first, with index -1 and no icon.
    if (!caption.isEmpty())
        rows.append({caption, QString(), -1});
    const QStringList words = CommaText::split(filter);
    for (int i = 0; i < count(); ++i) {
        const PluginEntry& p = *m_plugins[i];
        // Plug-ins that did not start are still listed. Only those whose info marks them disabled
        // are dropped on request.
        if (skipDisabled && p.Info.isDisabled())
            continue;
        // A plug-in appears when it offers any word in the filter, so an empty filter gives no
        // plug-in rows.
        if (std::any_of(words.begin(), words.end(), [&](const QString& w) { return p.Info.offers(w); }))
            rows.append({p.Name(), p.SmallIcon, i});
    }
    return rows;
}

QString TPlugin::Credits() const
{
    m_log.Debug(QStringLiteral("Plugin.ListCredits"));
    // Lines are separated by '\r', and each section ends with a blank line.
    QString text = QStringLiteral("Qt : \rThanks to the Qt Project for the toolkit behind every window and the "
                                  "report browser.\r\r"
                                  "libzip: \rThanks to the libzip developers for reading and writing tank files.\r\r");
    for (const auto& p : m_plugins)
        if (p->Info.Credits != NotAvailable)
            text += p->Name() + QStringLiteral(" Plug-in :") + u'\r' + p->Info.Credits + QStringLiteral("\r\r");
    return text;
}

QList<TPlugin::TreeTank> TPlugin::BuildTree(const QString& taskLocations) const
{
    QStringList tanks = CommaText::split(taskLocations);
    // Sorting runs before the quotes are removed, so a quoted name sorts first: '"' comes before
    // every letter.
    std::sort(tanks.begin(), tanks.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const QString fallback = m_dir.IconDir + QStringLiteral("default.ico");
    QList<TreeTank> tree;
    for (QString tank : tanks) {
        tank.remove(u'"');
        // Skips names left empty after removing quotes, and "All" in any case.
        if (tank.isEmpty() || tank.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0)
            continue;
        TreeTank t{tank, m_dir.IconDir + QStringLiteral("Track.ico"), {}};
        for (int i = 0; i < count(); ++i) {
            const PluginEntry& p = *m_plugins[i];
            // Every tank gets the same pages from each started plug-in that offers Track.
            if (!p.usable() || !p.Info.offers(QStringLiteral("Track")))
                continue;
            // A plug-in without a node list draws all its nodes with its "icon.ico". Otherwise
            // each node uses "<node>.ico". A missing file falls back to the host's default icon.
            const bool single = p.Info.TrackNodes.trimmed().isEmpty() || p.Info.TrackNodes == NotAvailable;
            for (const QString& node : p.Info.trackNodeList()) {
                const QString file = single ? QStringLiteral("icon.ico") : node + QStringLiteral(".ico");
                const QString icon = m_dir.PluginDir + p.Name() + u'/' + file;
                t.pages.append({node, QFileInfo::exists(icon) ? icon : fallback, i});
            }
        }
        tree.append(t);
    }
    return tree;
}

QImage TPlugin::nodePicture(const QString& iconFile, int size, qreal scale)
{
    const QIcon icon(iconFile);
    const QList<QSize> sizes = icon.availableSizes();
    // A missing or unreadable file gives a null icon or no sizes, and a null image is returned.
    if (icon.isNull() || sizes.isEmpty())
        return QImage();
    // For size 19 and scale 2, the picture is 38 pixels and the icon side 32, drawn at offset (38
    // − 32) / 2 = 3. At scale 1, it is 19 pixels, side 16, offset 1.
    const int pixels = qRound(size * scale);
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor::fromRgb(TreeBackground));
    const int side = qRound(16 * scale);
    const QImage small = icon.pixmap(QSize(side, side), 1.0).toImage();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int at = (pixels - side) / 2;
    painter.drawImage(QRect(at, at, side, side), small);
    painter.end();
    // With the ratio set, the picture lays out at size logical pixels while keeping its full
    // resolution.
    picture.setDevicePixelRatio(scale);
    return picture;
}

bool TPlugin::RegisterLibrary(const QString& path, const QString& switches)
{
    // A library that does not export the register entry is refused before any process starts.
    if (!Com::exportsRegisterServer(path)) {
        m_log.Error(QStringLiteral("Register Failed %1").arg(path));
        return false;
    }
    QProcess regsvr;
    regsvr.setProgram(m_dir.AppDir + QStringLiteral("regsvr"));
    // Switches "/s" give the arguments ["/s", "<absolute path>"].
    regsvr.setArguments(QProcess::splitCommand(switches) << QFileInfo(path).absoluteFilePath());
    regsvr.setProcessChannelMode(QProcess::ForwardedChannels);

    // Waits on the process's own signals: the windows keep painting, nothing polls.
    QEventLoop wait;
    QObject::connect(&regsvr, &QProcess::finished, &wait, &QEventLoop::quit);
    // Only a failure to start ends the wait here. Other errors are followed by finished.
    QObject::connect(&regsvr, &QProcess::errorOccurred, &wait, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            wait.quit();
    });
    // Quitting the application also ends the wait. regsvr is then still running, so the result
    // below is a failure.
    if (QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &wait, &QEventLoop::quit);
    regsvr.start();
    // Skips the loop when start failed at once, because no signal would then end it.
    if (regsvr.state() != QProcess::NotRunning || regsvr.error() != QProcess::FailedToStart)
        wait.exec(QEventLoop::ExcludeUserInputEvents);

    // Success needs a started process that ended normally with exit code 0.
    const bool ok = regsvr.exitStatus() == QProcess::NormalExit && regsvr.error() != QProcess::FailedToStart &&
                    regsvr.state() == QProcess::NotRunning && regsvr.exitCode() == 0;
    if (!ok)
        m_log.Error(QStringLiteral("Register Failed %1").arg(path));
    return ok;
}

void TPlugin::registerPlugins()
{
    for (const QString& relative : {QStringLiteral("conditions/conditions.so"), QStringLiteral("todo/todo.so"),
                                    QStringLiteral("inventory/inventory.so")}) {
        // A library is left out when its folder, the first path part, is named in the last
        // Disabled setting.
        if (Finplug::contains(relative.section(u'/', 0, 0), m_disabled))
            continue;
        const QString library = SafeName::findCaseInsensitive(m_dir.PluginDir, relative);
        // Registers in process through the library's own entry point, not through regsvr. Its
        // result is not checked.
        if (QFileInfo(library).isFile())
            Com::callServerEntry(library, Com::ServerCall::Register);
    }
}

QString TPlugin::registerPluginsCaption() const
{
    return QStringLiteral("Register Plugins in :'") + m_dir.PluginDir + u'\'';
}

QString TPlugin::registerScript() const
{
    return m_dir.AppDir + QStringLiteral("plugins_register.sh");
}

void TPlugin::installAndRegisterPlugins()
{
    // The in-process registration runs first, even when the script turns out to be missing.
    registerPlugins();
    const QString script = registerScript();
    if (!QFileInfo::exists(script)) {
        Dialogs::instance().error(QStringLiteral("Can not find ") + script);
        return;
    }
    m_log.Info(QStringLiteral("Plugin.Install: administrator rights do not apply here; running ") + script);
    // RunElevated runs the script. The restart message follows, whatever the script's outcome.
    m_dir.RunElevated(script);
    Dialogs::instance().info(QStringLiteral("Restart Tidewell! If the problem continues, run \r\n'") + script +
                             QStringLiteral("'\r\n from a terminal and check that the install folder is readable."));
}

} // namespace tidewell
