#pragma once
// The recording's helper windows on X11. Region selectors cover their whole monitor and, without a
// compositing manager (where see-through windows show black), lie over a still of that monitor.
// Other see-through windows are shaped to what their page paints, so they never cover the screen
// with black.
#include "src/host/desktop/window_options.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace vellorand::host {

class DesktopApp;

// "region-selector-<index>": the windows in which the user draws the region to record.
bool is_region_selector(const std::string& label);

// Main thread, after the window is made and before it is shown.
void prepare_see_through_window(DesktopApp& app, GtkWidget* window, WebKitWebView* view, const WindowOptions& options);

// Main thread, once the window is shown: a window that asked for the focus gets it, presented with
// the server's current time so that the window manager does not refuse it as a stolen focus.
void present_with_focus(GtkWidget* window);

}  // namespace vellorand::host
