#pragma once
// What native commands may use of the running application: events to pages and the resolved folders.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace vellorand {

// Folders resolved once at start-up ($APPDATA = $APPLOCALDATA on Linux).
struct AppPaths {
  std::filesystem::path app_data;        // ${XDG_DATA_HOME:-$HOME/.local/share}/<identifier>
  std::filesystem::path app_local_data;  // the same folder as app_data
  std::filesystem::path app_cache;       // ${XDG_CACHE_HOME:-$HOME/.cache}/<identifier>: may be emptied
  std::filesystem::path temp;            // ${TMPDIR:-/tmp}
  std::filesystem::path resource;        // folder holding binaries/ and resources/
  std::filesystem::path home;
  std::filesystem::path desktop;
  std::filesystem::path download;
};

class AppHandle {
 public:
  virtual ~AppHandle() = default;
  // Any thread; never blocks. The event reaches every window's page from the main loop.
  virtual void emit(const std::string& event, const nlohmann::ordered_json& payload) = 0;
  // Any thread; never blocks. Dropped when no window has that label.
  virtual void emit_to(const std::string& window, const std::string& event, const nlohmann::ordered_json& payload) = 0;
  virtual const AppPaths& paths() const = 0;
};

}  // namespace vellorand
