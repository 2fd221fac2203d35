#pragma once
// How a window is made: the configured main window, or one a page creates at run time.
#include "configuration/app_config.hpp"
#include "src/lib/ipc/json_read.hpp"

#include <string>

namespace vellorand::host {

struct WindowOptions {
  config::WindowConfig window;
  bool ignore_cursor_events = false;  // click-through
};

// From a page's "create" arguments: "options" {"label", "url", "width", "alwaysOnTop", …}. Unknown keys
// are ignored; a known one of the wrong type is refused.
Result<WindowOptions> window_options_from_args(const ipc::Args& args);

}  // namespace vellorand::host
