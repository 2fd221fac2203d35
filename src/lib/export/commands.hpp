#pragma once
// The five export commands as plain functions; the dispatcher reads their arguments.
#include "src/lib/app_handle.hpp"
#include "src/lib/result.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vellorand::exports {

using Json = nlohmann::ordered_json;

// One media file (and, for screen recordings, its cursor track) to stage for a render.
struct AssetSrc {
  std::string id;
  std::string src;
  std::string ext;
  std::optional<std::string> meta_src;
};

// Main thread. Each answers its JSON value (null for cleanup and open) or an error text.
Result<Json> prepare_render_bundle(AppHandle& app, const std::string& version);
// `public_dir` must be the bundle copy's "public" folder or the developer project's; sources must lie
// in the application's projects folder.
Result<Json> stage_export_assets(const AppPaths& paths, const std::vector<AssetSrc>& assets,
                                 const std::string& public_dir);
Result<Json> cleanup_export_assets(const AppPaths& paths, const std::string& public_dir);
Result<Json> open_in_finder(const std::string& path);
Result<Json> vellorand_project_root();

// open_in_finder with the opener program named (tests use a recording script).
Result<Json> open_folder_with(const std::string& program, const std::string& path);
// The developer project folder above `start`, or `start` itself.
std::filesystem::path project_root_from(const std::filesystem::path& start);

}  // namespace vellorand::exports
