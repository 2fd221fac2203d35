// Media and cursor tracks of a project placed where the render page reaches them, and their removal.
#include "src/lib/export/commands.hpp"
#include "src/lib/export/file_ops.hpp"

#include <system_error>

namespace vellorand::exports {
namespace fs = std::filesystem;

namespace {

// The URLs built in stage_export_assets spell this name out again, so both must change together.
constexpr const char* kStagingFolder = "export-assets";

// Only the bundle copy's public folder and the developer project's may receive staged files.
Result<void> check_public_dir(const AppPaths& paths, const std::string& public_dir) {
  // A std::string can carry a zero byte, but system calls stop at it, so the folder used would not
  // be the one checked.
  if (public_dir.empty() || public_dir.find('\0') != std::string::npos || !fs::path(public_dir).is_absolute())
    return err("publicDir `" + public_dir + "` is not an absolute folder path");
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  // When the working folder cannot be read, only the bundle copy's folder can still match.
  bool allowed = same_path(public_dir, paths.app_local_data / "render" / "bundle" / "public") ||
                 (!ec && same_path(public_dir, project_root_from(cwd) / "public"));
  if (!allowed) return err("publicDir `" + public_dir + "` is not the public folder of a render bundle");
  return {};
}

// A name that stays one file inside the staging folder.
bool plain_name(const std::string& s) {
  // The explicit length 3 keeps the zero byte in the set; without it the string would end before
  // that byte.
  return !s.empty() && s != "." && s != ".." && s.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

Result<void> check_entry(const AppPaths& paths, const AssetSrc& a) {
  if (!plain_name(a.id)) return err("asset id `" + a.id + "` is not a plain file name");
  if (!plain_name(a.ext))
    return err("asset `" + a.id + "` has an extension `" + a.ext + "` that is not a plain file name");
  const fs::path projects = paths.app_data / "projects";
  // is_inside resolves symbolic links, so a link in the projects folder that leads elsewhere is
  // refused as well.
  if (!fs::path(a.src).is_absolute() || !is_inside(a.src, projects))
    return err("asset `" + a.id + "` source " + a.src + " is not inside the projects folder");
  if (a.meta_src && (!fs::path(*a.meta_src).is_absolute() || !is_inside(*a.meta_src, projects)))
    return err("asset `" + a.id + "` cursor track " + *a.meta_src + " is not inside the projects folder");
  return {};
}

// Clears a file left at `target` by an earlier export; a folder there is never removed.
Result<void> clear_target(const fs::path& target) {
  std::error_code ec;
  // Looks at the link itself, not its destination: a link to a folder is removed like a file, and
  // only a real folder is refused.
  auto status = fs::symlink_status(target, ec);
  if (fs::is_directory(status)) return err(path_text(target) + " is a folder, not a staged file");
  // An earlier export may have left a hard link to the project's own media. Removing the name
  // leaves that media intact, whereas overwriting it in place would write into the original.
  if (fs::exists(status)) fs::remove(target, ec);
  return {};
}

// A hard link takes no time or space for large media but cannot cross file systems, so failure
// falls back to a copy. When linked, the staged file and the source are the same file, so the
// staged one must not be edited.
Result<void> link_or_copy(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (!ec) return {};
  ec.clear();
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return err(ec.message());
  return {};
}

}  // namespace

Result<Json> stage_export_assets(const AppPaths& paths, const std::vector<AssetSrc>& assets,
                                 const std::string& public_dir) {
  auto allowed = check_public_dir(paths, public_dir);
  if (!allowed) return allowed.error();
  // All entries are checked before anything is created, so one bad entry stages nothing. A failure
  // in the later loop leaves the files staged before it, which cleanup_export_assets removes.
  for (const auto& a : assets) {
    auto ok = check_entry(paths, a);
    if (!ok) return ok.error();
  }

  const fs::path staging = fs::path(public_dir) / kStagingFolder;
  std::error_code ec;
  fs::create_directories(staging, ec);
  if (ec) return err(ec.message());

  Json urls = Json::object();
  Json meta = Json::object();
  for (const auto& a : assets) {
    const std::string name = a.id + "." + a.ext;
    const fs::path target = staging / name;
    auto cleared = clear_target(target);
    if (!cleared) return cleared.error();
    auto staged = link_or_copy(a.src, target);
    if (!staged) return err("copy " + a.src + " -> " + path_text(target) + ": " + staged.error().text);
    // Id "clip1" with extension "mp4" is staged as clip1.mp4 and answered as
    // "/public/export-assets/clip1.mp4". If an id occurs twice, the later entry's URL wins.
    urls[a.id] = "/public/export-assets/" + name;

    // The cursor track is optional from here on: a missing or uncopyable one only leaves its id
    // out of "meta", while failing media end the whole call.
    if (!a.meta_src) continue;
    const fs::path meta_target = staging / (a.id + ".cursor.json");
    if (!clear_target(meta_target)) continue;
    if (!fs::exists(*a.meta_src, ec)) continue;
    if (link_or_copy(*a.meta_src, meta_target)) meta[a.id] = "/public/export-assets/" + a.id + ".cursor.json";
  }

  Json out = Json::object();
  out["assets"] = std::move(urls);
  out["meta"] = std::move(meta);
  return out;
}

Result<Json> cleanup_export_assets(const AppPaths& paths, const std::string& public_dir) {
  // The same check as for staging, so the recursive removal below can only reach export-assets in
  // an accepted public folder.
  auto allowed = check_public_dir(paths, public_dir);
  if (!allowed) return allowed.error();
  const fs::path staging = fs::path(public_dir) / kStagingFolder;
  std::error_code ec;
  auto status = fs::symlink_status(staging, ec);
  // Nothing staged counts as success, so cleaning up twice is harmless.
  if (!fs::exists(status)) return Json(nullptr);
  if (fs::is_symlink(status))
    fs::remove(staging, ec);  // never follow a link out of the public folder
  else
    fs::remove_all(staging, ec);
  if (ec) return err(ec.message());
  return Json(nullptr);
}

}  // namespace vellorand::exports
