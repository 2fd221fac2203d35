#pragma once
// The application's configuration, compiled into the executable and read-only for the life of the process.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vellorand::config {

struct SemVer {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned patch = 0;
};

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// One configured window; every field not set takes the window layer's default.
struct WindowConfig {
  std::string label = "main";
  bool create = true;
  std::string url = "index.html";
  std::string title;
  double width = 800, height = 600;
  std::optional<double> min_width, min_height, max_width, max_height;
  std::optional<double> x, y;
  bool center = false;
  bool hidden_title = false;
  std::optional<Rgba> background_color;
  bool drag_drop_enabled = true;  // false: files dropped on the window reach the page as DOM drops
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool focus = true, visible = true, decorations = true, shadow = true;
  bool fullscreen = false, maximized = false, transparent = false, always_on_top = false, always_on_bottom = false,
       visible_on_all_workspaces = false, skip_taskbar = false, incognito = false;
};

struct PackageInfo {
  std::string name;
  std::string version;
  std::string description;
  std::string authors;
};

inline constexpr int kIconSize = 32;
using WindowIcon = std::array<std::uint8_t, kIconSize * kIconSize * 4>;  // RGBA rows, top to bottom

struct AppConfig {
  std::string product_name;
  std::string version;  // "0.3.1"
  SemVer semver;        // the version, parsed
  std::string identifier;
  std::string dev_url;           // development server (development builds only)
  std::string web_build_folder;  // files that become the embedded asset table
  std::vector<WindowConfig> windows;
  std::optional<std::string> csp;  // none
  bool asset_protocol_enabled = true;
  std::vector<std::string> asset_protocol_scope;  // path patterns with base-folder variables
  std::vector<std::string> bundle_icons;
  std::vector<std::string> sidecars;  // "binaries/ffmpeg", "binaries/node"
  nlohmann::ordered_json plugins;     // settings by plugin name; only "updater"
  PackageInfo package;

  // The plugin settings of `name`, or null when that plugin has none.
  const nlohmann::ordered_json& plugin_settings(const std::string& name) const;
  const WindowConfig* window(const std::string& label) const;
  bool is_sidecar(const std::string& name) const;
};

// Built on first use from constants of the build; a failure there ends the process (status 101).
const AppConfig& app_config();

const WindowIcon& default_window_icon();

// Platform parts of the update request path "/updates/{{target}}-{{arch}}/{{current_version}}".
inline constexpr const char* kUpdaterTarget = "linux";
inline constexpr const char* kUpdaterArch = "x86_64";

// The update address with the template filled for this platform and `version`.
std::string updater_endpoint(const std::string& endpoint_template, const std::string& version);

// Parses "major.minor.patch" (an optional pre-release or build suffix is accepted and ignored).
std::optional<SemVer> parse_semver(const std::string& text);

}  // namespace vellorand::config
