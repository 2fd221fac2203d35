#pragma once
// The host plugins the pages call as "plugin:<name>|<command>".
#include "src/lib/app_handle.hpp"
#include "src/lib/plugins/plugin.hpp"

#include <functional>

namespace vellorand::plugins {

// What the process plugin asks of the host; both end the event loop (restart starts the app again after it).
struct ProcessControl {
  std::function<void(int code)> exit;
  std::function<void()> restart;
};

// `app` must outlive the plugin.
Plugin make_fs_plugin(AppHandle& app);
Plugin make_path_plugin(AppHandle& app);
Plugin make_app_plugin(AppHandle& app);
Plugin make_event_plugin(AppHandle& app);
Plugin make_shell_plugin(AppHandle& app);
Plugin make_process_plugin(ProcessControl control);
Plugin make_store_plugin(AppHandle& app);
// Closes file handles and line readers that the fs plugin opened ("plugin:resources|close").
Plugin make_resources_plugin();

}  // namespace vellorand::plugins
