#include "src/host/desktop/helper_windows.hpp"

#include "src/host/desktop/desktop_app.hpp"

#include <gdk/gdkx.h>

#include <memory>

namespace vellorand::host {
namespace {

constexpr const char* kStillKey = "vellorand-monitor-still";
constexpr guint kShapePollMs = 200;
// The page has settled once its painted area stays the same this many polls in a row.
constexpr int kStablePolls = 3;
// A page that never paints still stops being polled.
constexpr int kMaxPolls = 150;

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

// Follows one window's page until what it paints has settled, and shapes the window to it.
struct ShapeWatch {
  DesktopApp* app;
  std::string label;
  int polls = 0;
  int stable = 0;
  bool waiting = false;
  cairo_region_t* last = nullptr;
  ~ShapeWatch() {
    if (last) cairo_region_destroy(last);
  }
};

using WatchRef = std::shared_ptr<ShapeWatch>;

void on_snapshot(GObject* source, GAsyncResult* result, gpointer data) noexcept {
  std::unique_ptr<WatchRef> ref(static_cast<WatchRef*>(data));
  ShapeWatch* watch = ref->get();
  watch->waiting = false;
  GError* error = nullptr;
  cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (error) {
    g_error_free(error);
    return;
  }
  DesktopWindow* window = watch->app->find(watch->label);
  if (!window || !surface) {
    if (surface) cairo_surface_destroy(surface);
    return;
  }
  // Opaque enough to be seen (more than half); washes lighter than that cannot be shown without
  // blending, so they are left out rather than drawn as black.
  cairo_region_t* painted = gdk_cairo_region_create_from_surface(surface);
  cairo_rectangle_int_t whole{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  cairo_surface_destroy(surface);
  // A page that covers its whole window still shows the document's own background, before its
  // view has cleared it: wait for the view rather than cover the screen.
  if (cairo_region_contains_rectangle(painted, &whole) == CAIRO_REGION_OVERLAP_IN) {
    cairo_region_destroy(painted);
    return;
  }
  if (watch->last && cairo_region_equal(watch->last, painted)) {
    ++watch->stable;
    cairo_region_destroy(painted);
    return;
  }
  watch->stable = 0;
  gtk_widget_shape_combine_region(window->window, painted);
  if (watch->last) cairo_region_destroy(watch->last);
  watch->last = painted;
}

gboolean poll_shape(gpointer data) noexcept {
  auto* ref = static_cast<WatchRef*>(data);
  ShapeWatch* watch = ref->get();
  DesktopWindow* window = watch->app->find(watch->label);
  bool settled = watch->last && !cairo_region_is_empty(watch->last) && watch->stable >= kStablePolls;
  if (!window || settled || ++watch->polls > kMaxPolls) {
    delete ref;
    return G_SOURCE_REMOVE;
  }
  if (!watch->waiting && gtk_widget_get_mapped(window->window)) {
    watch->waiting = true;
    // The request holds the watch too, so an answer after the window has gone finds it alive.
    webkit_web_view_get_snapshot(window->view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                 WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND, nullptr, on_snapshot,
                                 new WatchRef(*ref));
  }
  return G_SOURCE_CONTINUE;
}

int monitor_number(GdkDisplay* display, GdkMonitor* monitor) {
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
    if (gdk_display_get_monitor(display, i) == monitor) return i;
  return -1;
}

}  // namespace

bool is_region_selector(const std::string& label) { return label.rfind("region-selector-", 0) == 0; }

void prepare_see_through_window(DesktopApp& app, GtkWidget* window, WebKitWebView*, const WindowOptions& options) {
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
  if (composited(window)) return;
  // Nothing shows until the page has painted; then only what it painted.
  cairo_region_t* nothing = cairo_region_create();
  gtk_widget_shape_combine_region(window, nothing);
  cairo_region_destroy(nothing);
  auto watch = std::make_shared<ShapeWatch>();
  watch->app = &app;
  watch->label = config.label;
  g_timeout_add(kShapePollMs, poll_shape, new WatchRef(std::move(watch)));
}

void present_with_focus(GtkWidget* window) {
  GdkWindow* gdk = gtk_widget_get_window(window);
  guint32 time = gdk && GDK_IS_X11_WINDOW(gdk) ? gdk_x11_get_server_time(gdk) : GDK_CURRENT_TIME;
  gtk_window_present_with_time(GTK_WINDOW(window), time);
}

}  // namespace vellorand::host
