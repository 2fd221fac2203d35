// The application's working copy of the render bundle, refreshed once per application version.
#include "src/lib/export/commands.hpp"
#include "src/lib/export/file_ops.hpp"
#include "src/lib/paths.hpp"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace vellorand::exports {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

// Writes the whole file beside its final name, then renames it into place.
Result<void> write_file_atomically(const fs::path& file, const std::string& text) {
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return err(std::error_code(errno, std::generic_category()).message());
    out << text;
    out.flush();
    if (!out) return err(std::error_code(errno, std::generic_category()).message());
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) return err(ec.message());
  return {};
}

}  // namespace

Result<Json> prepare_render_bundle(AppHandle& app, const std::string& version) {
  const AppPaths& paths = app.paths();
  if (paths.resource.empty()) return err("the resource folder could not be resolved");
  if (paths.app_local_data.empty()) return err("the local-data folder could not be resolved");

  const RenderLocations places = render_locations(paths);
  const fs::path& source = places.source_bundle;
  const fs::path& worker = places.worker;
  std::error_code ec;
  if (!fs::exists(worker, ec) || !fs::exists(source, ec)) return err("render resources not bundled (dev build)");

  const fs::path& render_dir = places.render_dir;
  const fs::path& bundle_dir = places.bundle_dir;
  const fs::path version_file = render_dir / "bundle.version";

  auto recorded = read_text(version_file);
  bool refresh = !recorded || *recorded != version || !fs::exists(bundle_dir, ec);
  if (refresh) {
    // The stale version goes first so that no interruption below leaves a matching version over a
    // partial copy; the copy is assembled aside and renamed into place whole.
    fs::remove(version_file, ec);
    fs::create_directories(render_dir, ec);
    if (ec) return err(ec.message());
    const fs::path staging = render_dir / ("bundle.partial-" + std::to_string(::getpid()));
    fs::remove_all(staging, ec);
    auto copied = copy_tree(source, staging);
    if (!copied) {
      fs::remove_all(staging, ec);
      return err("copy render bundle " + path_text(source) + " -> " + path_text(bundle_dir) + ": " +
                 copied.error().text);
    }
    fs::remove_all(bundle_dir, ec);  // a failed removal shows up in the rename below
    fs::rename(staging, bundle_dir, ec);
    if (ec) {
      std::string reason = ec.message();
      fs::remove_all(staging, ec);
      return err("copy render bundle " + path_text(source) + " -> " + path_text(bundle_dir) + ": " + reason);
    }
    auto written = write_file_atomically(version_file, version);
    if (!written) return written.error();
  }

  Json out = Json::object();
  out["bundle_dir"] = path_text(bundle_dir);
  out["worker"] = path_text(worker);
  out["shell_zip"] = path_text(places.shell_zip);
  out["shell_cache"] = path_text(places.shell_cache);
  return out;
}

}  // namespace vellorand::exports
