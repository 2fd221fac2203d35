// Windows of the application: created, closed, shown and hidden by the pages, with their geometry,
// monitors, stacking, click-through and drag-to-move.
#include "src/host/desktop/desktop_app.hpp"
#include "src/host/desktop/helper_windows.hpp"
#include "src/host/desktop/windowing_plugins.hpp"
#include "src/lib/ipc/json_read.hpp"

#include <cmath>

namespace vellorand::host {
namespace {

using ipc::Args;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

// GDK gives the geometry in logical pixels; pages get it multiplied by the monitor's own scale. A
// monitor of 1920 by 1080 at x 1920 with scale 2 is reported as 3840 by 2160 at x 3840. No monitor
// gives JSON null.
Json monitor_json(GdkMonitor* monitor) {
  if (!monitor) return nullptr;
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  int scale = gdk_monitor_get_scale_factor(monitor);
  // GDK may know no model; the name is then null rather than an empty string.
  const char* model = gdk_monitor_get_model(monitor);
  return Json{{"name", model ? Json(model) : Json(nullptr)},
              {"position", {{"x", area.x * scale}, {"y", area.y * scale}}},
              {"size", {{"width", area.width * scale}, {"height", area.height * scale}}},
              {"scaleFactor", scale}};
}

// The window a call addresses: its "label", or the calling window.
Result<DesktopWindow*> target(DesktopApp& app, const Invocation& call) {
  Args args(call);
  auto label = args.optional_string("label");
  if (!label) return label.error();
  // Without a label, a call from "main" addresses "main" itself. A label that cannot be read has
  // already returned its error, so it never falls back to the caller's window.
  std::string name = label->value_or(call.window);
  DesktopWindow* window = app.find(name);
  if (!window) return err("window not found: " + name);
  return window;
}

using WindowCommand = std::function<Result<Json>(DesktopApp&, DesktopWindow&, const Args&)>;

// Turns a command on one window into a plugin handler: it finds the window, runs the command and
// wraps its JSON into a reply. The window is looked up anew at each call and not captured, so a
// call for a closed window ends in an error instead of using a stale pointer. The app is held by
// reference and must outlive the handler.
PluginHandler on_window(DesktopApp& app, WindowCommand command) {
  return [&app, command](const Invocation& call) -> Result<Reply> {
    auto window = target(app, call);
    if (!window) return window.error();
    auto result = command(app, *window.value(), Args(call));
    if (!result) return result.error();
    return Reply::value(std::move(result.value()));
  };
}

// A missing "value" reads as false, so set_always_on_top without it switches the setting off.
Result<bool> flag_value(const Args& args) { return args.flag("value", false); }

// "rects": [{"x", "y", "width", "height", "radius"?}, …] in points of the window.
Result<std::vector<PaintedRect>> painted_rects(const Args& args) {
  // The error of this check ends the command before any rectangle is read.
  if (auto list = args.required("rects"); !list) return list.error();
  auto items = args.objects("rects");
  if (!items) return items.error();
  std::vector<PaintedRect> rects;
  for (const Args& item : *items) {
    PaintedRect rect;
    // These four keys are mandatory; each number is written through the pointer paired with its
    // key.
    for (auto [key, field] :
         {std::pair{"x", &rect.x}, {"y", &rect.y}, {"width", &rect.width}, {"height", &rect.height}}) {
      auto value = item.number(key);
      if (!value) return value.error();
      *field = *value;
    }
    auto radius = item.optional_number("radius");
    if (!radius) return radius.error();
    // Without a radius the field keeps its default of 0, which means square corners.
    rect.radius = radius->value_or(rect.radius);
    // The shaping code rounds these values and casts them to int, which is undefined for NaN or
    // infinity. One such number refuses the whole list, and the window keeps the shape it had.
    for (double v : {rect.x, rect.y, rect.width, rect.height, rect.radius})
      if (!std::isfinite(v)) return args.invalid("rects", "a painted rectangle needs finite numbers");
    rects.push_back(rect);
  }
  return rects;
}

}  // namespace

// Fills the command table. Commands on a single window are wrapped by on_window and may name
// another window by its label; those on the window list, creation, monitors or the cursor have
// plain handlers. Setters and actions answer null on success.
Plugin make_window_plugin(DesktopApp& app) {
  Plugin plugin;
  plugin.name = "window";
  auto& c = plugin.commands;
  c["get_all_windows"] = [&app](const Invocation&) -> Result<Reply> { return Reply::value(Json(app.labels())); };
  c["create"] = [&app](const Invocation& call) -> Result<Reply> {
    // The options are read in full before a window is made, so bad arguments create nothing. The
    // reply carries no handle: later calls address the new window by its label.
    auto options = window_options_from_args(Args(call));
    if (!options) return options.error();
    auto created = app.create_window(*options);
    if (!created) return created.error();
    return Reply::value(nullptr);
  };
  auto with = [&app](WindowCommand command) { return on_window(app, std::move(command)); };
  // Both names share one handler, so a page sees no difference between closing and destroying.
  c["close"] = c["destroy"] = with([](DesktopApp& a, DesktopWindow& w, const Args&) -> Result<Json> {
    a.close_window(w.label);
    return Json(nullptr);
  });
  c["show"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    // Shows the child widgets too, not just the toplevel.
    gtk_widget_show_all(w.window);
    return Json(nullptr);
  });
  c["hide"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    gtk_widget_hide(w.window);
    return Json(nullptr);
  });
  c["set_focus"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    gtk_window_present(GTK_WINDOW(w.window));
    return Json(nullptr);
  });
  c["set_always_on_top"] = with([](DesktopApp&, DesktopWindow& w, const Args& args) -> Result<Json> {
    auto on = flag_value(args);
    if (!on) return on.error();
    // This is a request to the window manager, which may not honour it.
    gtk_window_set_keep_above(GTK_WINDOW(w.window), on.value());
    return Json(nullptr);
  });
  c["set_ignore_cursor_events"] = with([](DesktopApp& a, DesktopWindow& w, const Args& args) -> Result<Json> {
    auto on = flag_value(args);
    if (!on) return on.error();
    a.set_click_through(w, on.value());
    return Json(nullptr);
  });
  c["set_painted_area"] = with([](DesktopApp&, DesktopWindow& w, const Args& args) -> Result<Json> {
    // The list is read completely before the window is touched. On a composited screen the call
    // succeeds without changing anything. Without compositing, an empty list leaves the window no
    // shape at all, which hides it.
    auto rects = painted_rects(args);
    if (!rects) return rects.error();
    shape_to_painted_area(w.window, rects.value());
    return Json(nullptr);
  });
  c["set_content_protected"] =
      with([](DesktopApp&, DesktopWindow&, const Args&) -> Result<Json> { return Json(nullptr); });
  c["start_dragging"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    // The page's call carries no GDK event, so the pointer's place is asked from the seat. The
    // move needs it in root coordinates, with button 1 as the one held down, and the current time
    // stands in for an event's timestamp.
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(w.window));
    int x = 0, y = 0;
    gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
    gtk_window_begin_move_drag(GTK_WINDOW(w.window), 1, x, y, GDK_CURRENT_TIME);
    return Json(nullptr);
  });
  c["internal_toggle_maximize"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    // Asks GTK for the present state instead of keeping a flag, so maximizing by the title bar is
    // taken into account.
    if (gtk_window_is_maximized(GTK_WINDOW(w.window)))
      gtk_window_unmaximize(GTK_WINDOW(w.window));
    else
      gtk_window_maximize(GTK_WINDOW(w.window));
    return Json(nullptr);
  });
  c["scale_factor"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    return Json(gtk_widget_get_scale_factor(w.window));
  });
  // Scaled from logical pixels: a window at 100, 50 with scale 2 answers 200, 100. The inner and
  // outer names give the same numbers, so their difference tells nothing about the frame.
  auto position = [](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    int x = 0, y = 0, scale = gtk_widget_get_scale_factor(w.window);
    gtk_window_get_position(GTK_WINDOW(w.window), &x, &y);
    return Json{{"x", x * scale}, {"y", y * scale}};
  };
  c["inner_position"] = c["outer_position"] = with(position);
  // GTK's size leaves out a frame drawn by the window manager, and both names report it: 800 by
  // 600 at scale 2 is 1600 by 1200.
  auto size = [](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    int width = 0, height = 0, scale = gtk_widget_get_scale_factor(w.window);
    gtk_window_get_size(GTK_WINDOW(w.window), &width, &height);
    return Json{{"width", width * scale}, {"height", height * scale}};
  };
  c["inner_size"] = c["outer_size"] = with(size);
  c["title"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    // Null until a title is set; pages get an empty string then.
    const char* title = gtk_window_get_title(GTK_WINDOW(w.window));
    return Json(title ? title : "");
  });
  c["is_visible"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    // GTK's gboolean is an int; without the cast the page would get 1 or 0 instead of true or
    // false. The queries below cast for the same reason.
    return Json(bool(gtk_widget_get_visible(w.window)));
  });
  c["is_focused"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    return Json(bool(gtk_window_is_active(GTK_WINDOW(w.window))));
  });
  c["is_maximized"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    return Json(bool(gtk_window_is_maximized(GTK_WINDOW(w.window))));
  });
  c["is_decorated"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    // Tells the setting on the window, not whether the window manager really draws a frame.
    return Json(bool(gtk_window_get_decorated(GTK_WINDOW(w.window))));
  });
  c["is_resizable"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    return Json(bool(gtk_window_get_resizable(GTK_WINDOW(w.window))));
  });
  c["current_monitor"] = with([](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    // A window that is not realized yet has no GdkWindow and so lies on no monitor: the answer is
    // null.
    GdkWindow* gdk = gtk_widget_get_window(w.window);
    return gdk ? monitor_json(gdk_display_get_monitor_at_window(gtk_widget_get_display(w.window), gdk)) : Json(nullptr);
  });
  c["primary_monitor"] = [](const Invocation&) -> Result<Reply> {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    // A display may name no primary monitor; the first one stands in. With no monitors at all the
    // reply is null.
    if (!primary && gdk_display_get_n_monitors(display) > 0) primary = gdk_display_get_monitor(display, 0);
    return Reply::value(monitor_json(primary));
  };
  c["available_monitors"] = [](const Invocation&) -> Result<Reply> {
    GdkDisplay* display = gdk_display_get_default();
    Json list = Json::array();
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
      list.push_back(monitor_json(gdk_display_get_monitor(display, i)));
    return Reply::value(std::move(list));
  };
  c["cursor_position"] = [](const Invocation&) -> Result<Reply> {
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    int x = 0, y = 0;
    // Relative to the whole screen and not to a window, so it needs no target window.
    gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
    return Reply::value(Json{{"x", x}, {"y", y}});
  };
  return plugin;
}

// Webviews are addressed by the labels of their windows, so the list here is the same as the
// window list.
Plugin make_webview_plugin(DesktopApp& app) {
  Plugin plugin;
  plugin.name = "webview";
  plugin.commands["get_all_webviews"] = [&app](const Invocation&) -> Result<Reply> {
    return Reply::value(Json(app.labels()));
  };
  plugin.commands["create_webview_window"] = [&app](const Invocation& call) -> Result<Reply> {
    // Takes the same arguments and the same path as "create" of the window plugin; a change to one
    // belongs in both.
    auto options = window_options_from_args(Args(call));
    if (!options) return options.error();
    auto created = app.create_window(*options);
    if (!created) return created.error();
    return Reply::value(nullptr);
  };
  plugin.commands["set_webview_focus"] = on_window(app, [](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
    // Moves the keyboard focus to the view inside its window; unlike set_focus it does not raise
    // the window.
    gtk_widget_grab_focus(GTK_WIDGET(w.view));
    return Json(nullptr);
  });
  plugin.commands["internal_toggle_devtools"] =
      on_window(app, [](DesktopApp&, DesktopWindow& w, const Args&) -> Result<Json> {
        // The inspector belongs to the view and must not be released here.
        WebKitWebInspector* inspector = webkit_web_view_get_inspector(w.view);
        if (webkit_web_inspector_is_attached(inspector))
          webkit_web_inspector_close(inspector);
        else
          webkit_web_inspector_show(inspector);
        return Json(nullptr);
      });
  return plugin;
}

}  // namespace vellorand::host
