// Paths a page names, inside a folder tree with links that lead in, out and round in circles: the fs
// scope check and the asset scope check only ever allow what really lies inside their scope.
#include "src/lib/assets/asset_scope.hpp"
#include "src/lib/plugins/path_scope.hpp"
#include "src/lib/real_location.hpp"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace vellorand;
namespace fs = std::filesystem;

namespace {

struct Tree {
  AppPaths paths;
  std::string projects;  // real path of the asset scope's folder
  std::vector<std::string> asset_scope;
  std::unique_ptr<plugins::PathScope> scope;

  Tree() {
    std::string tmpl = (fs::temp_directory_path() / "vellorand-fuzz-XXXXXX").string();
    fs::path root = ::mkdtemp(tmpl.data());
    fs::create_directories(root / "data/projects/p1/assets");
    fs::create_directories(root / "outside/deeper");
    std::ofstream(root / "data/projects/p1/assets/a.mp4") << "media";
    std::ofstream(root / "outside/secret") << "secret";
    std::error_code ec;
    fs::create_symlink(root / "outside", root / "data/projects/p1/out", ec);
    fs::create_symlink("../../../outside/secret", root / "data/projects/p1/rel", ec);
    fs::create_symlink("assets", root / "data/projects/p1/in", ec);
    fs::create_symlink("loop", root / "data/projects/p1/loop", ec);
    fs::create_symlink(root / "data", root / "data-link", ec);
    paths.app_data = paths.app_local_data = root / "data";
    paths.temp = root / "tmp";
    paths.home = root / "home";
    projects = real_location((root / "data/projects").string());
    asset_scope = {projects + "/**", (root / "data-link/projects/**").string()};
    scope = std::make_unique<plugins::PathScope>(paths, std::vector<std::string>{"$APPDATA/projects/**"});
  }
};

bool below(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static Tree tree;
  std::string text(reinterpret_cast<const char*>(bytes), size);
  // Half the inputs are taken as written, half inside the tree, where the links are.
  std::string path = size > 0 && bytes[0] % 2 ? text.substr(1) : tree.projects + "/" + text;

  std::string asset = assets::asset_file_in_scope(path, tree.asset_scope);
  if (!asset.empty() && !below(asset, tree.projects)) std::abort();

  auto checked = tree.scope->check(path, std::nullopt);
  if (checked) {
    std::string real = real_location(checked.value().string());
    if (!below(real, tree.projects)) std::abort();
  }
  return 0;
}
