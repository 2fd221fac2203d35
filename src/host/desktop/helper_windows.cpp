#include "src/host/desktop/helper_windows.hpp"

#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vellorand::host {
namespace {

constexpr const char* kStillKey = "vellorand-monitor-still";

bool composited(GtkWidget* window) { return gdk_screen_is_composited(gtk_widget_get_screen(window)); }

// What the screen shows now under a window that is about to open there, in logical pixels.
GdkPixbuf* still_of(const config::WindowConfig& config) {
  GdkWindow* root = gdk_get_default_root_window();
  int x = int(config.x.value_or(0)), y = int(config.y.value_or(0));
  return gdk_pixbuf_get_from_window(root, x, y, int(config.width), int(config.height));
}

gboolean paint_still(GtkWidget* window, cairo_t* cr, gpointer) noexcept {
  auto* still = static_cast<GdkPixbuf*>(g_object_get_data(G_OBJECT(window), kStillKey));
  if (!still) return FALSE;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  gdk_cairo_set_source_pixbuf(cr, still, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  return FALSE;  // the page draws over it
}

// Whole pixels the rectangle touches, its corners cut row by row along their arcs.
void add_rect(cairo_region_t* region, const PaintedRect& rect) {
  int left = int(std::floor(rect.x)), right = int(std::ceil(rect.x + rect.width));
  int top = int(std::floor(rect.y)), bottom = int(std::ceil(rect.y + rect.height));
  if (right <= left || bottom <= top) return;
  double radius = std::clamp(rect.radius, 0.0, std::min(rect.width, rect.height) / 2);
  int arc_rows = int(std::floor(radius));
  for (int row = 0; row < arc_rows && top + row < bottom - 1 - row; ++row) {
    double from_centre = radius - (row + 0.5);
    int inset = int(std::lround(radius - std::sqrt(radius * radius - from_centre * from_centre)));
    cairo_rectangle_int_t upper{left + inset, top + row, right - left - 2 * inset, 1};
    cairo_rectangle_int_t lower{left + inset, bottom - 1 - row, right - left - 2 * inset, 1};
    cairo_region_union_rectangle(region, &upper);
    cairo_region_union_rectangle(region, &lower);
  }
  cairo_rectangle_int_t middle{left, top + arc_rows, right - left, bottom - top - 2 * arc_rows};
  if (middle.height > 0) cairo_region_union_rectangle(region, &middle);
}

// Sets the X window's own shape, in device pixels, and leaves GDK unaware of it. GDK clips what it
// paints to any shape it knows of, and WebKit draws a clip that does not span the window's height
// mirrored top to bottom, so parts of a shaped window showed rows the page never painted. Unaware,
// GDK repaints the whole window on each frame and the X server alone cuts it to the shape.
void set_x_shape(GtkWidget* window, const cairo_region_t* region) {
  gtk_widget_realize(window);
  GdkWindow* gdk = gtk_widget_get_window(window);
  if (!gdk || !GDK_IS_X11_WINDOW(gdk)) {
    gtk_widget_shape_combine_region(window, const_cast<cairo_region_t*>(region));
    return;
  }
  int scale = gdk_window_get_scale_factor(gdk);
  std::vector<XRectangle> rects;
  for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    rects.push_back(XRectangle{short(r.x * scale), short(r.y * scale), static_cast<unsigned short>(r.width * scale),
                               static_cast<unsigned short>(r.height * scale)});
  }
  XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(gdk), GDK_WINDOW_XID(gdk), ShapeBounding, 0, 0, rects.data(),
                          int(rects.size()), ShapeSet, Unsorted);
}

int monitor_number(GdkDisplay* display, GdkMonitor* monitor) {
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
    if (gdk_display_get_monitor(display, i) == monitor) return i;
  return -1;
}

}  // namespace

bool is_region_selector(const std::string& label) { return label.rfind("region-selector-", 0) == 0; }

void prepare_see_through_window(GtkWidget* window, const WindowOptions& options) {
  const auto& config = options.window;
  if (is_region_selector(config.label)) {
    // Full screen on its own monitor, above panels and docks.
    GdkDisplay* display = gtk_widget_get_display(window);
    GdkMonitor* monitor =
        gdk_display_get_monitor_at_point(display, int(config.x.value_or(0)) + 1, int(config.y.value_or(0)) + 1);
    if (int number = monitor_number(display, monitor); number >= 0)
      gtk_window_fullscreen_on_monitor(GTK_WINDOW(window), gtk_widget_get_screen(window), number);
    if (!composited(window))
      if (GdkPixbuf* still = still_of(config)) {
        g_object_set_data_full(G_OBJECT(window), kStillKey, still, g_object_unref);
        g_signal_connect(window, "draw", G_CALLBACK(paint_still), nullptr);
      }
    return;
  }
  // Nothing but one pixel shows until the page has said where it paints. Not none: a window shaped
  // to nothing counts as hidden, and the engine then renders nothing for the page to show later.
  shape_to_painted_area(window, {PaintedRect{0, 0, 1, 1}});
}

bool blends_see_through(GtkWidget* window) { return composited(window); }

void shape_to_painted_area(GtkWidget* window, const std::vector<PaintedRect>& rects) {
  if (composited(window)) return;
  cairo_region_t* region = cairo_region_create();
  for (const auto& rect : rects) add_rect(region, rect);
  set_x_shape(window, region);
  cairo_region_destroy(region);
  gtk_widget_queue_draw(window);
}

void take_focus_on_press(GtkWidget* window, GtkWidget* view) {
  auto on_press = +[](GtkWidget*, GdkEventButton* event, gpointer toplevel) noexcept -> gboolean {
    if (!gtk_window_has_toplevel_focus(GTK_WINDOW(toplevel)))
      gtk_window_present_with_time(GTK_WINDOW(toplevel), event->time);
    return FALSE;  // the page gets the press as well
  };
  g_signal_connect(view, "button-press-event", G_CALLBACK(on_press), window);
}

void present_with_focus(GtkWidget* window) {
  GdkWindow* gdk = gtk_widget_get_window(window);
  guint32 time = gdk && GDK_IS_X11_WINDOW(gdk) ? gdk_x11_get_server_time(gdk) : GDK_CURRENT_TIME;
  gtk_window_present_with_time(GTK_WINDOW(window), time);
}

}  // namespace vellorand::host
