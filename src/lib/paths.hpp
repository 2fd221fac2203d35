#pragma once
// Resolution of the application's folders for one identifier.
#include "src/lib/app_handle.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace vellorand {

// $APPDATA = $APPLOCALDATA = ${XDG_DATA_HOME:-$HOME/.local/share}/<identifier>, unless `data_dir` is
// given (the test host's folder). $APPCACHE = ${XDG_CACHE_HOME:-$HOME/.cache}/<identifier>, or
// `data_dir`/cache with a data folder given. The resource folder is the nearest folder at or above the
// executable's that holds "resources". Main thread, at start-up.
AppPaths resolve_app_paths(const std::string& identifier, const std::optional<std::filesystem::path>& data_dir = {});

// Where the production render path's pieces lie: shipped in the resource folder, copied to local data.
struct RenderLocations {
  std::filesystem::path source_bundle;  // the prebuilt render bundle as shipped
  std::filesystem::path worker;         // the render worker script
  std::filesystem::path shell_zip;      // the headless browser archive
  std::filesystem::path render_dir;     // the application's render folder under local data
  std::filesystem::path bundle_dir;     // the application's copy of the bundle
  std::filesystem::path shell_cache;    // the archive's unpacked copy, installed beside it
};
RenderLocations render_locations(const AppPaths& paths);

// Replaces "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$TEMP", "$HOME", "$RESOURCE" at the start of a scope pattern.
std::string resolve_path_variables(const std::string& pattern, const AppPaths& paths);

}  // namespace vellorand
