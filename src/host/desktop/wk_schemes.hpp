#pragma once
// The web view's URL schemes: the app's pages, the IPC bridge and the asset protocol.
#include <webkit2/webkit2.h>

namespace vellorand::host {

class DesktopApp;

// Main thread, once, before the first web view loads.
void register_schemes(DesktopApp& app);
// The page's prompt() answered by a native text-entry dialog.
void connect_script_dialogs(WebKitWebView* view);

}  // namespace vellorand::host
