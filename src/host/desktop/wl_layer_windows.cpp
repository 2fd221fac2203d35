/*
 * Puts a GTK window on the compositor's overlay layer at a desktop point, by picking the monitor
 * under that point and turning the point into left and top margins. The layer setup comes before
 * any margin, because those calls work on a window already made a layer surface.
 */
#include "src/host/desktop/wl_layer_windows.hpp"

#include <gdk/gdkwayland.h>
#include <gtk-layer-shell.h>

namespace vellorand::host {
namespace {

// Anchored at the monitor's top-left corner, the margins are the point within that monitor.
void set_point(GtkWindow* window, int x, int y) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, x, y);
  GdkRectangle area{0, 0, 0, 0};
  if (monitor) {
    gdk_monitor_get_geometry(monitor, &area);
    gtk_layer_set_monitor(window, monitor);
  }
  // For a monitor starting at x 1920, x 2000 becomes a left margin of 80. Without a monitor, area
  // stays zero and the point is used unchanged.
  gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_LEFT, x - area.x);
  gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_TOP, y - area.y);
}

}  // namespace

bool place_on_overlay_layer(GtkWindow* window, int x, int y) {
  if (!GDK_IS_WAYLAND_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window))) || !gtk_layer_is_supported()) return false;
  gtk_layer_init_for_window(window);
  gtk_layer_set_namespace(window, "vellorand-recording");
  gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_OVERLAY);
  gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
  gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
  gtk_layer_set_exclusive_zone(window, -1);  // over panels, moving nothing else
  gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
  set_point(window, x, y);
  return true;
}

}  // namespace vellorand::host
