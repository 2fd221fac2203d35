#pragma once
// The plugins that need GTK: native dialogs, windows and web views.
#include "src/host/host_core.hpp"

namespace vellorand::host {

class DesktopApp;

Plugin make_dialog_plugin(DesktopApp& app);
Plugin make_window_plugin(DesktopApp& app);
Plugin make_webview_plugin(DesktopApp& app);

inline WindowingPlugins make_windowing_plugins(DesktopApp& app) {
  return WindowingPlugins{make_dialog_plugin(app), make_window_plugin(app), make_webview_plugin(app)};
}

}  // namespace vellorand::host
