// Stand-ins until the export commands are built: each answers that exporting is not available yet.
#include "src/lib/export/commands.hpp"

namespace vellorand::exports {
namespace {

Error unavailable(const char* command) {
  return err(std::string(command) + " is not available in this build yet: exporting is not implemented");
}

}  // namespace

Result<Json> prepare_render_bundle(AppHandle&, const std::string&) { return unavailable("prepare_render_bundle"); }
Result<Json> stage_export_assets(const std::vector<AssetSrc>&, const std::string&) {
  return unavailable("stage_export_assets");
}
Result<Json> cleanup_export_assets(const std::string&) { return unavailable("cleanup_export_assets"); }
Result<Json> open_in_finder(const std::string&) { return unavailable("open_in_finder"); }
Result<Json> vellorand_project_root() { return unavailable("vellorand_project_root"); }

}  // namespace vellorand::exports
