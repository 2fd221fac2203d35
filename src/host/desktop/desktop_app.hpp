#pragma once
// The desktop application: GTK windows with WebKit views, the pages' bridge, events to pages.
#include "src/host/desktop/app_fonts.hpp"
#include "src/host/desktop/loopback_asset_server.hpp"
#include "src/host/desktop/recording_shortcuts.hpp"
#include "src/host/desktop/recording_tray.hpp"
#include "src/host/desktop/window_options.hpp"
#include "src/lib/glib_ptr.hpp"
#include "src/host/host_core.hpp"
#include "src/lib/app_handle.hpp"
#include "src/lib/assets/embedded_assets.hpp"
#include "src/lib/result.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vellorand::host {

// The application's own page origin and the bridge's call base.
inline constexpr const char* kAppScheme = "vellorand";
inline constexpr const char* kAppOrigin = "vellorand://localhost";
inline constexpr const char* kIpcScheme = "ipc";
inline constexpr const char* kIpcBase = "ipc://localhost";
inline constexpr const char* kAssetScheme = "asset";

struct DesktopWindow {
  std::string label;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  bool click_through = false;
};

class DesktopApp : public AppHandle {
 public:
  explicit DesktopApp(AppPaths paths) : paths_(std::move(paths)), generic_fonts_(read_generic_fonts(paths_.resource)) {}
  ~DesktopApp() override;

  // Any thread; posted to the main loop.
  void emit(const std::string& event, const nlohmann::ordered_json& payload) override;
  void emit_to(const std::string& window, const std::string& event, const nlohmann::ordered_json& payload) override;
  const AppPaths& paths() const override { return paths_; }

  // Main thread, once, after GTK is up: the core that answers page calls and the pages' table.
  // Makes the web engine's context, which keeps its storage, cache and cookies in the app's own
  // data folder, and starts serving project files over loopback.
  void attach(HostCore& core, const assets::EmbeddedAssets& table);
  // Main thread, after attach() and before the first window: lets a WebDriver client drive the
  // pages. Only the automation build of the app calls it.
  void allow_automation();
  Result<void> create_window(const WindowOptions& options);
  DesktopWindow* find(const std::string& label);
  std::string label_of(WebKitWebView* view) const;
  std::vector<std::string> labels() const;
  void close_window(const std::string& label);
  void set_click_through(DesktopWindow& window, bool enabled);
  // Main thread, after each page call has been answered.
  void command_answered(const std::string& command, bool ok);

  HostCore& core() { return *core_; }
  WebKitWebContext* web_context() const { return context_.get(); }
  // Where pages fetch project files: the loopback server, or the asset scheme when it could not start.
  std::string asset_base() const;
  const assets::EmbeddedAssets& table() const { return *table_; }

 private:
  void deliver(const std::string* label, const std::string& event, const std::string& payload_json);
  std::string bridge_script(const std::string& label) const;
  static void on_destroy(GtkWidget* widget, gpointer self) noexcept;
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) noexcept;
  static WebKitWebView* on_automation_view(WebKitAutomationSession*, gpointer self) noexcept;

  AppPaths paths_;
  std::optional<GenericFonts> generic_fonts_;
  const assets::EmbeddedAssets* table_ = nullptr;
  HostCore* core_ = nullptr;
  GRef<WebKitWebContext> context_;
  std::unique_ptr<LoopbackAssetServer> asset_server_;
  bool automation_ = false;
  std::map<std::string, DesktopWindow> windows_;
  // The controls of a recording may be hidden (they would be recorded); these keys and the tray's
  // menu still stop or cancel it, as the controls' buttons do.
  void emit_control(const char* event) { emit(event, nlohmann::ordered_json::object()); }
  RecordingShortcuts shortcuts_{[this] { emit_control("screen-record:controls-stop"); },
                                [this] { emit_control("screen-record:controls-cancel"); }};
  RecordingTray tray_{[this] { emit_control("screen-record:controls-stop"); },
                      [this] { emit_control("screen-record:controls-cancel"); }};
};

// "vellorand://localhost/" for "index.html", app paths below it, outside addresses as they are.
std::string page_address(const std::string& url);

}  // namespace vellorand::host
