/*
 * Opens GTK windows that each hold one WebKit view and keeps them in a map by label, which
 * lookups, closing and event delivery share. `attach` has to run first, because creating a window
 * uses the web context, the core's page scripts and the asset address. A script injected into each
 * view tells its page where to send calls, and events travel the other way as JavaScript evaluated
 * in the views. A window leaves the map in its destroy signal, and the main loop quits once the
 * map is empty.
 */
#include "src/host/desktop/desktop_app.hpp"

#include "src/host/desktop/helper_windows.hpp"
#include "src/host/desktop/wl_layer_windows.hpp"
#include "src/host/desktop/wk_schemes.hpp"
#include "src/lib/glib_ptr.hpp"
#include "src/host/main_loop.hpp"

#include <cstdio>

namespace vellorand::host {
namespace {

// A primary-button press on a drag region (the `data-vellorand-drag-region` attribute or the
// `drag-region` class), outside any `no-drag` element, moves the window with the pointer.
constexpr const char* kDragRegionScript = R"JS(document.addEventListener('mousedown', function (e) {
  var b = window.__VELLORAND__;
  if (!b || e.button !== 0 || e.detail > 1 || !(e.target instanceof Element)) return;
  var region = e.target.closest('[data-vellorand-drag-region], .drag-region');
  var exempt = e.target.closest('.no-drag, [data-vellorand-no-drag]');
  if (!region || (exempt && region.contains(exempt))) return;
  e.preventDefault();
  fetch(b.ipcBase + '/' + encodeURIComponent('plugin:window|start_dragging'), {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}' });
}, true);
)JS";

// A JSON string is also a JavaScript literal, so quotes and backslashes in the text cannot end it
// early. Invalid UTF-8 is replaced, where the default handler would throw.
std::string js_string(const std::string& text) {
  return nlohmann::ordered_json(text).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void apply_background(GtkWidget* window, WebKitWebView* view, const config::WindowConfig& config) {
  // See-through windows need a compositing screen to blend them; a region selector takes this path
  // even without one.
  if (config.transparent &&
      (gdk_screen_is_composited(gtk_widget_get_screen(window)) || is_region_selector(config.label))) {
    GdkScreen* screen = gtk_widget_get_screen(window);
    // A widget's visual has to be chosen before it is realized, so this runs while the window is
    // still being built. App-paintable keeps GTK from filling the window with the theme's
    // background.
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window, rgba);
    gtk_widget_set_app_paintable(window, TRUE);
    GdkRGBA clear{0, 0, 0, 0};
    webkit_web_view_set_background_color(view, &clear);
    return;
  }
  if (config.transparent) {
    // Nothing blends see-through windows here, and the engine paints nothing into one: an opaque
    // window on the screen's own visual, shaped to what its page paints (helper_windows).
    GdkRGBA black{0, 0, 0, 1};
    webkit_web_view_set_background_color(view, &black);
    return;
  }
  if (!config.background_color) return;
  const auto& c = *config.background_color;
  // GDK wants every channel from 0 to 1, CSS only the alpha: 255, 128, 0 with alpha 128 becomes
  // rgba(255,128,0,0.502). View and window get the same colour, so any part the view does not
  // cover matches it.
  GdkRGBA colour{c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0};
  webkit_web_view_set_background_color(view, &colour);
  char css[96];
  std::snprintf(css, sizeof css, "window { background-color: rgba(%d,%d,%d,%.3f); }", c.r, c.g, c.b, c.a / 255.0);
  GRef<GtkCssProvider> provider(gtk_css_provider_new());
  gtk_css_provider_load_from_data(provider.get(), css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void apply_geometry(GtkWindow* window, const config::WindowConfig& config) {
  gtk_window_set_default_size(window, int(config.width), int(config.height));
  GdkGeometry hints{};
  int mask = 0;
  // One hint covers both axes, so a limit given for one needs a neutral value for the other: 0 for
  // a minimum, G_MAXSHORT for a maximum. A `min_width` of 400 alone asks for at least 400 by 0.
  if (config.min_width || config.min_height) {
    hints.min_width = int(config.min_width.value_or(0));
    hints.min_height = int(config.min_height.value_or(0));
    mask |= GDK_HINT_MIN_SIZE;
  }
  if (config.max_width || config.max_height) {
    hints.max_width = int(config.max_width.value_or(G_MAXSHORT));
    hints.max_height = int(config.max_height.value_or(G_MAXSHORT));
    mask |= GDK_HINT_MAX_SIZE;
  }
  if (mask) gtk_window_set_geometry_hints(window, nullptr, &hints, GdkWindowHints(mask));
  // A fixed window keeps its given size: left to itself GTK sizes it from its web view, which asks
  // for more height than a small window (a 44-point pill) has.
  if (!config.resizable) gtk_widget_set_size_request(GTK_WIDGET(window), int(config.width), int(config.height));
  // A position counts only when both coordinates are given; with `x` alone the window is centred
  // if `center` is set, and otherwise placed by the window manager.
  if (config.x && config.y)
    gtk_window_move(window, int(*config.x), int(*config.y));
  else if (config.center)
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
}

}  // namespace

std::string page_address(const std::string& url) {
  if (url.find("://") != std::string::npos) return url;
  std::string path = url;
  // The empty path is replaced first because `front()` on an empty string is undefined.
  if (path == "index.html" || path.empty()) path = "/";
  if (path.front() != '/') path = "/" + path;
  return std::string(kAppOrigin) + path;
}

DesktopApp::~DesktopApp() = default;

void DesktopApp::attach(HostCore& core, const assets::EmbeddedAssets& table) {
  // Both are kept as bare pointers, so the core and the table must outlive their use here.
  core_ = &core;
  table_ = &table;
  context_.reset(make_app_web_context(paths_.app_data / "webkit"));
  // The handlers receive this whole object, so the core, the table and the context are set before
  // they are registered.
  register_schemes(*this);
  // A server that fails to start does not stop the application: `asset_server_` stays null and
  // `asset_base` falls back to the asset scheme.
  if (auto server = LoopbackAssetServer::start(core.asset_scope(), kAppOrigin))
    asset_server_ = std::move(server.value());
  else
    std::fprintf(stderr, "%s; media will not play\n", server.error().text.c_str());
}

std::string DesktopApp::asset_base() const {
  return asset_server_ ? asset_server_->base() : std::string(kAssetScheme) + "://localhost/";
}

void DesktopApp::allow_automation() {
  // `create_window` passes this flag to each view at construction, and WebKit does not let it
  // change later, so a view made earlier would stay out of the session.
  automation_ = true;
  webkit_web_context_set_automation_allowed(context_.get(), TRUE);
  g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
}

void DesktopApp::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) noexcept {
  // The session object exists only once a client has asked for one, so its signal is connected
  // here and not along with the context's.
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view), self);
}

// The session drives the main window, opening it again when it was closed.
WebKitWebView* DesktopApp::on_automation_view(WebKitAutomationSession*, gpointer self) noexcept {
  auto& app = *static_cast<DesktopApp*>(self);
  // GLib calls this from C and the function is noexcept, so an escaping exception would end the
  // process; it is printed and answered with null instead.
  try {
    if (!app.find("main"))
      if (const auto* main = config::app_config().window("main"))
        if (auto created = app.create_window(WindowOptions{*main, false}); !created)
          std::fprintf(stderr, "automation: %s\n", created.error().text.c_str());
    // Looked up afresh because the call above may just have added it; the result is null when
    // there is no "main" configuration or its creation failed.
    auto* window = app.find("main");
    return window ? window->view : nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "automation: %s\n", e.what());
    return nullptr;
  }
}

// Order matters: the first statement fills in `window.__VELLORAND__`, keeping anything already
// there, so the scripts after it can read the addresses and label. The newline after each plugin
// script keeps a trailing line comment from swallowing the next one.
std::string DesktopApp::bridge_script(const std::string& label) const {
  std::string script = "(function(){var b=window.__VELLORAND__||{};b.ipcBase=" + js_string(kIpcBase) +
                       ";b.assetBase=" + js_string(asset_base()) + ";b.label=" + js_string(label) +
                       ";window.__VELLORAND__=b;})();\n";
  script += kDragRegionScript;
  for (const auto& plugin_script : core_->dispatcher().page_scripts()) script += plugin_script + "\n";
  return script;
}

Result<void> DesktopApp::create_window(const WindowOptions& options) {
  const auto& config = options.window;
  // Both label checks come before any GTK object is made, so a refusal leaves nothing to undo.
  if (config.label.empty()) return err("a window needs a label");
  if (windows_.count(config.label)) return err("a window with label `" + config.label + "` already exists");

  GRef<WebKitUserContentManager> content(webkit_user_content_manager_new());
  Owned<WebKitUserScript, webkit_user_script_unref> bridge(
      webkit_user_script_new(bridge_script(config.label).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  webkit_user_content_manager_add_script(content.get(), bridge.get());
  // The context, content manager and automation flag can be set only at construction, hence
  // `g_object_new`. The new view has a floating reference, which the window takes over when the
  // view is added to it.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "user-content-manager",
                                            content.get(), "is-controlled-by-automation", automation_, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_developer_extras(settings, TRUE);
  webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
  webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
  if (generic_fonts_) apply_generic_fonts(settings, *generic_fonts_);
  connect_script_dialogs(view);
  // A WebDriver session ends by closing its windows; the app then quits as after its last window.
  if (automation_)
    g_signal_connect(view, "close", G_CALLBACK(+[](WebKitWebView* closing, gpointer) noexcept {
                       gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(closing)));
                     }),
                     nullptr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* gwindow = GTK_WINDOW(window);
  gtk_window_set_title(gwindow, config.title.c_str());
  gtk_window_set_resizable(gwindow, config.resizable);
  gtk_window_set_decorated(gwindow, config.decorations);
  gtk_window_set_keep_above(gwindow, config.always_on_top);
  gtk_window_set_keep_below(gwindow, config.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(gwindow, config.skip_taskbar);
  gtk_window_set_skip_pager_hint(gwindow, config.skip_taskbar);
  // `focus: false` keeps a window from taking the focus when it opens, not for good: a region
  // selector on a second monitor must take the keyboard (Enter, Escape) once the user works in it.
  gtk_window_set_focus_on_map(gwindow, config.focus);
  if (config.visible_on_all_workspaces) gtk_window_stick(gwindow);
  apply_geometry(gwindow, config);
  // On Wayland the helper windows that stand above everything at a given point (the recording
  // controls and overlay) go on the compositor's overlay layer, where it has one.
  if (config.always_on_top && config.x && config.y && !is_region_selector(config.label))
    place_on_overlay_layer(gwindow, int(*config.x), int(*config.y));
  apply_background(window, view, config);
  if (config.transparent) prepare_see_through_window(window, options);
  if (is_region_selector(config.label)) take_focus_on_press(window, GTK_WIDGET(view));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

  // The entry is in the map before loading begins, so `label_of` already knows the view by then.
  // The reference stays good because map nodes do not move when others are added.
  DesktopWindow& entry = windows_[config.label];
  entry = DesktopWindow{config.label, window, view, false};
  // The window carries its own copy of the label, freed along with it, so `on_destroy` can find
  // the entry long after `options` is gone.
  g_object_set_data_full(G_OBJECT(window), "vellorand-label", g_strdup(config.label.c_str()), g_free);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);

  webkit_web_view_load_uri(view, page_address(config.url).c_str());
  if (config.maximized) gtk_window_maximize(gwindow);
  if (config.fullscreen) gtk_window_fullscreen(gwindow);
  // In a hidden window the view is still marked as shown, so showing the window alone later
  // reveals the page.
  if (config.visible)
    gtk_widget_show_all(window);
  else
    gtk_widget_show(GTK_WIDGET(view));
  // This realizes the window, which fixes its visual, so it must follow `apply_background`.
  if (options.ignore_cursor_events) set_click_through(entry, true);
  // Escape must reach the selector the user is about to draw in.
  if (config.visible && config.focus && is_region_selector(config.label)) present_with_focus(window);
  return {};
}

void DesktopApp::command_answered(const std::string& command, bool ok) {
  // The test is on the optional, not on the bool inside: a held false still enters and switches
  // both off, while an empty one leaves them as they are.
  if (auto recording = recording_runs_after(command, ok)) {
    shortcuts_.set_recording(*recording);
    tray_.set_recording(*recording);
  }
}

void DesktopApp::set_click_through(DesktopWindow& window, bool enabled) {
  window.click_through = enabled;
  // The input shape belongs to the GDK window, which does not exist until the widget is realized;
  // a window created hidden may not have one yet.
  gtk_widget_realize(window.window);
  GdkWindow* gdk = gtk_widget_get_window(window.window);
  if (!gdk) return;
  if (enabled) {
    cairo_region_t* empty = cairo_region_create();
    // An empty region leaves no point that accepts the pointer, so clicks reach whatever lies
    // beneath. The null region in the other branch removes the shape, and the whole window takes
    // input again.
    gdk_window_input_shape_combine_region(gdk, empty, 0, 0);
    cairo_region_destroy(empty);
  } else {
    gdk_window_input_shape_combine_region(gdk, nullptr, 0, 0);
  }
}

void DesktopApp::on_destroy(GtkWidget* widget, gpointer self) noexcept {
  auto* app = static_cast<DesktopApp*>(self);
  const char* label = static_cast<const char*>(g_object_get_data(G_OBJECT(widget), "vellorand-label"));
  if (label) app->windows_.erase(label);
  // The event loop ends when the last window is gone.
  if (app->windows_.empty() && gtk_main_level() > 0) gtk_main_quit();
}

// The pointer survives other windows opening and closing, but dangles once this window is
// destroyed.
DesktopWindow* DesktopApp::find(const std::string& label) {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : &it->second;
}

std::string DesktopApp::label_of(WebKitWebView* view) const {
  for (const auto& [label, window] : windows_)
    if (window.view == view) return label;
  // An empty result means no window owns the view; it cannot be mistaken for a label, since
  // `create_window` refuses empty ones.
  return {};
}

// The labels are copies, in sorted order, so a caller can close windows while walking the list
// even though closing erases map entries.
std::vector<std::string> DesktopApp::labels() const {
  std::vector<std::string> out;
  for (const auto& [label, window] : windows_) out.push_back(label);
  return out;
}

void DesktopApp::close_window(const std::string& label) {
  // `on_destroy` erases the entry during this call, so `window` must not be used afterwards. An
  // unknown label does nothing.
  if (auto* window = find(label)) gtk_widget_destroy(window->window);
}

void DesktopApp::emit(const std::string& event, const nlohmann::ordered_json& payload) {
  // The payload is turned into text on the calling thread and captured by value, so the caller's
  // object need not last. The window map is read only in the posted call, on the main thread; that
  // call holds a bare `this`, so the application must still exist when it runs.
  std::string json = payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  post_to_main([this, event, json] { deliver(nullptr, event, json); });
}

void DesktopApp::emit_to(const std::string& window, const std::string& event, const nlohmann::ordered_json& payload) {
  std::string json = payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Whether the window exists is decided at delivery: an event for one closed in the meantime is
  // dropped silently.
  post_to_main([this, window, event, json] { deliver(&window, event, json); });
}

// A null `label` means every window. Event "tick" with payload {"n":1} ends in
// dispatchEvent("tick",{"n":1}), and the && chain makes the script do nothing in a page that has
// no bridge or has not installed `dispatchEvent`.
void DesktopApp::deliver(const std::string* label, const std::string& event, const std::string& payload_json) {
  // The payload is JSON, which is also a valid script expression.
  std::string script = "window.__VELLORAND__&&window.__VELLORAND__.dispatchEvent&&window.__VELLORAND__.dispatchEvent(" +
                       js_string(event) + "," + payload_json + ");";
  for (auto& [name, window] : windows_) {
    if (label && name != *label) continue;
    // No completion callback is given, so an exception thrown by a page's listener is not reported
    // here and the remaining windows still get the event.
    webkit_web_view_evaluate_javascript(window.view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
}

}  // namespace vellorand::host
