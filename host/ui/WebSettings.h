#pragma once

class QWebEngineSettings;

namespace tidewell {

// Pages from a data root come from whoever made the data (a tank file from someone else, a
// journal note pasted from the web): they run no scripts unless they need them, never reach
// the network, and a page that does run scripts may not touch other local files.
namespace WebSettings {
enum class Scripts
{
    Off,
    On
};
void forLocalPages(QWebEngineSettings* settings, Scripts scripts);
} // namespace WebSettings

} // namespace tidewell
