#pragma once
// The recording's helper windows on X11. Region selectors cover their whole monitor and, without a
// compositing manager (where see-through windows show black), lie over a still of that monitor.
// Other see-through windows are shaped there to where their page says it paints, so they never
// cover the screen with black.
#include "src/host/desktop/window_options.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

namespace vellorand::host {

// "region-selector-<index>": the windows in which the user draws the region to record.
bool is_region_selector(const std::string& label);

// A rectangle a page paints, in logical pixels of its window; `radius` rounds its corners.
struct PaintedRect {
  double x = 0, y = 0, width = 0, height = 0, radius = 0;
};

// Main thread, after the window is made and before it is shown.
void prepare_see_through_window(GtkWidget* window, const WindowOptions& options);

// Main thread: without a compositing manager, the window shows (and takes clicks) only on `rects`;
// with one, see-through windows blend and nothing changes.
void shape_to_painted_area(GtkWidget* window, const std::vector<PaintedRect>& rects);

// Main thread, once the window is shown: a window that asked for the focus gets it, presented with
// the server's current time so that the window manager does not refuse it as a stolen focus.
void present_with_focus(GtkWidget* window);

// Main thread: a press in `view` gives its window the keyboard focus, also where no window manager
// would (a selector opened without the focus must still hear Enter and Escape).
void take_focus_on_press(GtkWidget* window, GtkWidget* view);

}  // namespace vellorand::host
