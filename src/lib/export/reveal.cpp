// Showing a folder in the file manager, and finding the developer project folder.
#include "configuration/grants.hpp"
#include "src/lib/export/commands.hpp"
#include "src/lib/export/file_ops.hpp"
#include "src/lib/process/child_process.hpp"
#include "src/lib/process/find_program.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vellorand::exports {
namespace fs = std::filesystem;

Result<Json> open_folder_with(const std::string& program, const std::string& path) {
  if (path.empty()) return err("no parent dir");
  if (!fs::path(path).is_absolute()) return err("path `" + path + "` is not absolute");
  std::error_code ec;
  fs::path folder = fs::is_directory(path, ec) ? fs::path(path) : fs::path(path).parent_path();
  if (folder.empty()) return err("no parent dir");

  // Started directly (never through a shell); the file manager it opens is the user's, not ours to end.
  auto found = process::find_program(program);
  if (!found) return err("failed to start " + program + ": " + std::strerror(ENOENT));
  process::SpawnRequest request;
  request.program = found->string();
  request.args = {folder.string()};
  request.own_session = true;
  request.stdin_mode = request.stdout_mode = request.stderr_mode = process::Stdio::null;
  auto child = process::spawn(request);
  if (!child) return err("failed to start " + program + ": " + child.error().text);
  process::reap_later(child->pid);
  return Json(nullptr);
}

Result<Json> open_in_finder(const std::string& path) { return open_folder_with("xdg-open", path); }

fs::path project_root_from(const fs::path& start) {
  // The developer project is the checkout whose package.json names the developer renderer.
  const std::string marker = "\"" + config::dev_renderer_cli() + "\"";
  for (fs::path dir = start;; dir = dir.parent_path()) {
    std::ifstream in(dir / "package.json", std::ios::binary);
    if (in) {
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (text.find(marker) != std::string::npos) return dir;
    }
    if (dir == dir.parent_path()) break;
  }
  return start;
}

Result<Json> vellorand_project_root() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  if (ec) return err(ec.message());
  return Json(path_text(project_root_from(cwd)));
}

}  // namespace vellorand::exports
