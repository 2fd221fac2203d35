/*
 * Holds the build's fixed settings and draws the window icon in memory, each made once on the
 * first call of its accessor and then shared by reference. The version and the development address
 * are checked while the settings are built, so a bad value stops the process before a caller can
 * read it. The lookups search the finished lists by exact name, and the stored update address
 * stays a template until updater_endpoint fills it.
 */
#include "configuration/app_config.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace vellorand::config {
namespace {

constexpr const char* kProductName = "Vellorand";
constexpr const char* kVersion = "0.3.1";
constexpr const char* kDevUrl = "http://localhost:3000";

// _Exit runs no destructors or exit handlers, so the message is flushed by hand first.
[[noreturn]] void fail_build(const char* what) {
  std::fprintf(stderr, "failed to build the application configuration: %s\n", what);
  std::fflush(stderr);
  std::_Exit(101);
}

WindowConfig main_window() {
  WindowConfig w;
  w.label = "main";
  w.create = true;
  w.url = "index.html";
  w.title = kProductName;
  w.width = 1400;
  w.height = 900;
  w.min_width = 960;
  w.min_height = 640;
  w.hidden_title = true;
  w.background_color = Rgba{0x0a, 0x0a, 0x0c, 255};
  w.drag_drop_enabled = false;
  w.decorations = true;  // normal title bar and frame on Linux
  return w;
}

// Runs while the static in app_config() is being initialised, so nothing called from here may call
// app_config(): re-entering it is undefined behaviour.
AppConfig build() {
  AppConfig c;
  c.product_name = kProductName;
  c.version = kVersion;
  auto semver = parse_semver(kVersion);
  if (!semver) fail_build("the version does not parse");
  c.semver = *semver;
  c.identifier = VELLORAND_IDENTIFIER;
  c.dev_url = kDevUrl;
  // The whole address must match: a port and one closing slash may follow the host, but a path may
  // not.
  if (!std::regex_match(c.dev_url, std::regex(R"(https?://[A-Za-z0-9.-]+(:[0-9]{1,5})?/?)")))
    fail_build("the development-server address does not parse");
  c.web_build_folder = "../dist/web";
  c.windows = {main_window()};
  c.asset_protocol_scope = {"$APPDATA/projects/**", "$APPLOCALDATA/projects/**", "$APPCACHE/card-stills/**"};
  c.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                    "icons/icon.ico"};
  c.sidecars = {"binaries/ffmpeg", "binaries/node"};
  c.plugins = nlohmann::ordered_json::object();
  c.plugins["updater"] = {
      {"active", true},
      {"endpoints",
       {std::string("https://") + VELLORAND_UPDATE_HOST + "/updates/{{target}}-{{arch}}/{{current_version}}"}},
      {"pubkey", VELLORAND_UPDATER_PUBKEY},
  };
  c.package = PackageInfo{kProductName, kVersion, kProductName, VELLORAND_AUTHOR};
  return c;
}

// The application mark: a rounded square in the accent gradient with a play triangle.
WindowIcon draw_icon() {
  WindowIcon px{};
  const double n = kIconSize;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      double cx = x + 0.5, cy = y + 0.5;
      // Signed distance to a square of half-size 14 with corner radius 7.
      double qx = std::abs(cx - n / 2) - (14 - 7), qy = std::abs(cy - n / 2) - (14 - 7);
      double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - 7;
      // Fades the edge over one pixel. Pixel (3, 4) has qx = 5.5 and qy = 4.5, so outside is 7.106
      // - 7 = 0.106, cover 0.394 and alpha 100.
      double cover = std::clamp(0.5 - outside, 0.0, 1.0);
      double t = (cx + cy) / (2 * n);
      double r = 0x7c + (0x3b - 0x7c) * t, g = 0x5c + (0x82 - 0x5c) * t, b = 0xff + (0xf6 - 0xff) * t;
      // Play triangle: left edge at 12, apex at 22, half-height 6.
      bool in_tri = cx >= 12 && cx <= 22 && std::abs(cy - n / 2) <= 6 * (22 - cx) / 10;
      // Replaces the colour but not the alpha. At cx = 12.5 the half-height is 6 * 9.5 / 10 = 5.7,
      // so twelve rows turn white.
      if (in_tri) r = g = b = 255;
      std::uint8_t* p = &px[(y * kIconSize + x) * 4];
      p[0] = static_cast<std::uint8_t>(std::lround(r));
      p[1] = static_cast<std::uint8_t>(std::lround(g));
      p[2] = static_cast<std::uint8_t>(std::lround(b));
      p[3] = static_cast<std::uint8_t>(std::lround(255 * cover));
    }
  }
  return px;
}

}  // namespace

// Nine digits at most keep each number below 2^32, so neither stoul nor the cast can overflow.
// "1.2.3-rc.1" gives 1, 2, 3; "1.2" and "01.2.3" give nothing.
std::optional<SemVer> parse_semver(const std::string& text) {
  static const std::regex re(R"((0|[1-9][0-9]{0,8})\.(0|[1-9][0-9]{0,8})\.(0|[1-9][0-9]{0,8})([-+][0-9A-Za-z.+-]+)?)");
  std::smatch m;
  if (!std::regex_match(text, m, re)) return std::nullopt;
  return SemVer{static_cast<unsigned>(std::stoul(m[1])), static_cast<unsigned>(std::stoul(m[2])),
                static_cast<unsigned>(std::stoul(m[3]))};
}

std::string updater_endpoint(const std::string& endpoint_template, const std::string& version) {
  std::string out = endpoint_template;
  auto fill = [&out](const std::string& key, const std::string& value) {
    // The search resumes after the inserted value, so a value that contains its own key cannot
    // loop for ever.
    for (auto pos = out.find(key); pos != std::string::npos; pos = out.find(key, pos + value.size()))
      out.replace(pos, key.size(), value);
  };
  fill("{{target}}", kUpdaterTarget);
  fill("{{arch}}", kUpdaterArch);
  fill("{{current_version}}", version);
  return out;
}

// The reference points into this object or to a shared null value, so a caller need not test for a
// missing plugin first.
const nlohmann::ordered_json& AppConfig::plugin_settings(const std::string& name) const {
  static const nlohmann::ordered_json none;
  auto it = plugins.find(name);
  return it == plugins.end() ? none : *it;
}

// The pointer leads into `windows` and is valid only while that vector is unchanged; an unknown
// label gives null.
const WindowConfig* AppConfig::window(const std::string& label) const {
  for (const auto& w : windows)
    if (w.label == label) return &w;
  return nullptr;
}

bool AppConfig::is_sidecar(const std::string& name) const {
  for (const auto& s : sidecars)
    if (s == name) return true;
  return false;
}

const AppConfig& app_config() {
  static const AppConfig config = build();
  return config;
}

const WindowIcon& default_window_icon() {
  static const WindowIcon icon = draw_icon();
  return icon;
}

}  // namespace vellorand::config
