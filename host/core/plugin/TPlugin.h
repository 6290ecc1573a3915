#pragma once

// The host's plug-in manager.
//
// Life cycle (all on the main thread):
//   TPlugin plugins(dir, log);           // the host's TDir and TLog, kept by reference
//   plugins.Start();                     // registers the plug-in category
//   plugins.ensureRegistered();          // first start of an install: registers its libraries
//   plugins.LoadAll(config.Disabled, progress);   // progress(percent, status) drives the splash
//   ... BuildTree(config.TaskLocations), ShowPage/ResizePage/HidePage/HideAll,
//       SetDataRoot(base) after a tank-file switch, RefreshWebPages() before the report view,
//       FillMenu(...) for the preferences window, Credits() for the About window ...
//   plugins.UnloadAll();                 // at shutdown (the destructor does it too)
//
// Plug-ins are addressed by their index in the list (sorted by folder name); index -1 or
// one out of range is refused. A plug-in whose start failed stays listed (at(i)) but
// no call reaches it: its calls return a failed PluginResult and log why. Windows show a
// PluginResult's message (the tree click shows node + ".Plugin Error:" + message).
// Messages for the user go through Dialogs::instance(); nothing here needs Qt Widgets.

#include "host/core/plugin/PlugHost.h"

#include "platform/com/ComPtr.h"
#include "plugin_contract/PluginInfo.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace foundation {
class TDir;
}
namespace foundation {
class TLog;
}

namespace tidewell {

struct PluginResult
{
    bool ok = true;
    QString message;
    static PluginResult failure(const QString& message) { return {false, message}; }
    explicit operator bool() const { return ok; }
};

// One installed plug-in as the manager keeps it.
struct PluginEntry
{
    enum Stage
    {
        Listed,      // info read; no object
        Created,     // object made; not initialised
        Initialized, // Initialize succeeded; calls may reach it
        Activated
    };

    QString Folder;
    platform::Finplug::PluginInfo Info; // Info.Name is the display name
    QString SmallIcon;                  // the "icon.ico" path; the window takes its 16x16 image
    QString LibraryPath;                // Plugins/<Name>/<FileName>.so, found without regard to case
    QString ActiveKind;                 // the kind of page last shown, empty when none
    Stage State = Listed;
    platform::Com::ComPtr<platform::Com::IUnknown> Obj;
    std::unique_ptr<foundation::TLog> PluginLog;

    const QString& Name() const { return Info.Name; }
    bool usable() const { return Obj && State >= Initialized; }
};

class TPlugin
{
public:
    // Folders allowed to load: whole names, compared without regard to case.
    static inline const QString AllowList = QStringLiteral("Conditions,todo,Inventory");
    static bool isAllowed(const QString& folder);

    using Progress = std::function<void(int percent, const QString& status)>;

    TPlugin(foundation::TDir& dir, foundation::TLog& log);
    ~TPlugin();
    TPlugin(const TPlugin&) = delete;
    TPlugin& operator=(const TPlugin&) = delete;

    // The host interface handed to plug-ins; the manager's own by default.
    void setHost(platform::Finplug::IPlugHost* host) { m_host = host ? host : &m_ownHost; }

    void Start();
    // Registers (through regsvr) each allowed plug-in library whose class is missing from the
    // registry store or registered at another path, leaving out the folders named in
    // disabled (as LoadAll does). Returns how many it registered.
    int ensureRegistered(const QString& disabled = QString());
    // disabled: the "Disabled" setting of the [Plugins] section of "application.ini".
    void LoadAll(const QString& disabled, const Progress& progress = {});
    void UnloadAll();

    void SetDataRoot(const QString& base);
    void RefreshWebPages();
    PluginResult ShowPage(int plugin, platform::Com::WindowHandle parentWnd, const QString& kind, const QString& node,
                          const QString& tank);
    PluginResult HidePage(int plugin, const QString& kind);
    // Hides every plug-in page that is shown, except pages of keepKind ("Track": a tank
    // page stays drawn while a plug-in's settings are shown beside it).
    void HideAll(const QString& keepKind = QString());
    PluginResult ResizePage(int plugin, int width, int height);

    struct MenuRow
    {
        QString text;
        QString icon; // the plug-in's "icon.ico"; empty for the caption row
        int plugin = -1;
    };
    QList<MenuRow> FillMenu(const QString& caption, const QString& filter, bool skipDisabled) const;
    QString Credits() const;

    struct TreePage
    {
        QString text;
        QString icon; // the node's ".ico", or the host's "default.ico"
        int plugin = -1;
    };
    struct TreeTank
    {
        QString name;
        QString icon; // the host's "Track.ico"
        QList<TreePage> pages;
    };
    // taskLocations: the "TaskLocations" setting. Only plug-ins that started give pages.
    QList<TreeTank> BuildTree(const QString& taskLocations) const;
    // An icon file drawn as a size x size picture on the tree's background; null on failure.
    // scale is the screen's device pixel ratio: the picture has size x scale pixels and the
    // icon is drawn from its own largest fitting size, so it stays sharp on a scaled screen.
    static QImage nodePicture(const QString& iconFile, int size = 19, qreal scale = 1.0);
    // #F4F8FD: the Windows colour number 16644596 (FDF8F4) keeps blue in its high byte.
    static constexpr QRgb TreeBackground = qRgb(0xF4, 0xF8, 0xFD);

    // Runs regsvr on a library and waits for it (the windows keep painting, no polling).
    bool RegisterLibrary(const QString& path, const QString& switches);
    // Help > Debug > "Register Plugins": in-process registration of the known libraries
    // (those named in the last "Disabled" setting given are left out).
    void registerPlugins();
    QString registerPluginsCaption() const;
    // Help > "Install and Register Plugins".
    void installAndRegisterPlugins();
    QString registerScript() const;

    int count() const { return static_cast<int>(m_plugins.size()); }
    const PluginEntry* at(int plugin) const;
    int indexOf(const QString& name) const;

private:
    bool loadOne(const QString& folder);
    void createAndStart(PluginEntry& p);
    platform::Com::ComPtr<platform::Com::IUnknown> CreateObject(PluginEntry& p, const platform::Com::Guid& clsid);
    PluginEntry* guarded(int plugin, const QString& operation);
    QString libraryFor(const QString& name, const QString& fileName) const;

    foundation::TDir& m_dir;
    foundation::TLog& m_log;
    PlugHost m_ownHost;
    platform::Finplug::IPlugHost* m_host = &m_ownHost;
    std::vector<std::unique_ptr<PluginEntry>> m_plugins;
    QString m_disabled; // the "Disabled" setting last given
};

} // namespace tidewell
