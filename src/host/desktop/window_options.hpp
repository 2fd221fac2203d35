#pragma once
// How a window is made: the configured main window, or one a page creates at run time.
#include "configuration/app_config.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace vellorand::host {

struct WindowOptions {
  config::WindowConfig window;
  bool ignore_cursor_events = false;  // click-through
};

// From a page's "create" options ({"label", "url", "width", "alwaysOnTop", …}); unknown keys are ignored.
WindowOptions window_options_from_json(const nlohmann::ordered_json& options);

}  // namespace vellorand::host
