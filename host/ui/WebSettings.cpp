#include "host/ui/WebSettings.h"

#include <QWebEngineSettings>

namespace tidewell {
namespace WebSettings {

void forLocalPages(QWebEngineSettings* settings, Scripts scripts)
{
    if (!settings)
        return;
    // Pictures of a local page are local files too, and the engine shows none of them with
    // this off; without scripts a page can show a file but never read or send it.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, scripts == Scripts::Off);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, scripts == Scripts::On);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
}

} // namespace WebSettings
} // namespace tidewell
