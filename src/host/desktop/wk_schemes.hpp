#pragma once
// The web view's URL schemes: the app's pages, the IPC bridge and the asset protocol.
#include <webkit2/webkit2.h>

#include <filesystem>

namespace vellorand::host {

class DesktopApp;

// Main thread. The engine's context for the app's windows: local storage, IndexedDB, cache and
// cookies live under `folder` (in the app's data folder), never in a store shared with other programs.
WebKitWebContext* make_app_web_context(const std::filesystem::path& folder);
// Main thread, once, before the first web view loads.
void register_schemes(DesktopApp& app);
// The page's prompt() answered by a native text-entry dialog.
void connect_script_dialogs(WebKitWebView* view);

}  // namespace vellorand::host
