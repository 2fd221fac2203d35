#include "src/lib/plugins/shell_programs.hpp"

#include "configuration/app_config.hpp"
#include "configuration/grants.hpp"
#include "src/lib/export/commands.hpp"
#include "src/lib/paths.hpp"
#include "src/lib/plugins/path_scope.hpp"
#include "src/lib/process/find_program.hpp"

#include <unistd.h>

#include <filesystem>

namespace vellorand::plugins {
namespace fs = std::filesystem;

namespace {

// Sidecars sit beside the executable; a build that ships none uses the system's program of that name.
Result<std::string> resolve_sidecar(const AppPaths& paths, const std::string& name) {
  if (!config::app_config().is_sidecar(name))
    return Error{"sidecar " + name + " is not in the configured sidecar list"};
  const std::string file = fs::path(name).filename().string();
  std::error_code ec;
  fs::path exe_dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  std::vector<fs::path> candidates;
  if (!ec) candidates.push_back(exe_dir / file);
  if (!paths.resource.empty()) candidates.push_back(paths.resource / name);
  if (auto found = process::find_program(candidates, file)) return found->string();
  return Error{"sidecar " + name + " was not found"};
}

// The locations the render worker's arguments must name, in the form the export page sends them.
config::ProgramPlaces places(const AppPaths& paths) {
  if (paths.resource.empty() || paths.app_local_data.empty()) return {};
  const RenderLocations r = render_locations(paths);
  return {r.worker.string(), r.bundle_dir.string(), r.shell_zip.string(), r.shell_cache.string()};
}

// The browser a render is given, or the one its browser cache holds, is never one that a page could
// have written: the fs scope lets pages create executable files.
Result<void> check_browsers(const AppPaths& paths, const std::vector<std::string>& args) {
  constexpr std::string_view kExecutable = "--browser-executable=", kCache = "--shell-cache=";
  const PathScope writable(paths, config::fs_scope());
  for (const auto& a : args) {
    fs::path browser;
    if (a.starts_with(kExecutable)) {
      browser = a.substr(kExecutable.size());
    } else if (a.starts_with(kCache)) {
      browser = fs::path(a.substr(kCache.size())) / "chrome-headless-shell";
      std::error_code ec;
      if (!fs::exists(fs::symlink_status(browser, ec))) continue;  // the worker then uses the system's browser
    } else {
      continue;
    }
    if (!browser.is_absolute() || writable.reaches(browser))
      return Error{"the browser " + browser.string() + " lies in a folder pages can write, so it is not run"};
  }
  return {};
}

// The program a page names, resolved through the programs scope.
Result<std::string> resolve(const AppPaths& paths, const std::string& name, const std::vector<std::string>& args) {
  const config::ProgramEntry* entry = config::find_shell_program(name);
  if (!entry) return Error{"program not allowed on the configured shell scope: " + name};
  if (!config::program_args_allowed(*entry, args, places(paths)))
    return Error{"arguments not allowed on the configured shell scope for program " + name};
  if (auto browsers = check_browsers(paths, args); !browsers) return browsers.error();
  if (entry->sidecar) return resolve_sidecar(paths, name);
  auto program = process::find_program(entry->cmd);
  if (!program) return Error{"program not found: " + entry->cmd};
  return program->string();
}

}  // namespace

Result<process::SpawnRequest> program_request(const AppPaths& paths, const ipc::Args& args) {
  auto program = args.string("program");
  if (!program) return program.error();
  auto argv = args.strings("args");
  if (!argv) return argv.error();
  // The program would see an argument only up to its first NUL: not what the scope checked.
  for (const auto& a : *argv)
    if (a.find('\0') != std::string::npos) return args.invalid("args", "an argument contains a NUL character");
  auto resolved = resolve(paths, *program, *argv);
  if (!resolved) return resolved.error();
  auto options = args.object("options");
  if (!options) return options.error();
  process::SpawnRequest r;
  r.program = *resolved;
  r.args = *argv;
  auto cwd = options->optional_string("cwd");
  if (!cwd) return cwd.error();
  // The environment is the host's own: variables such as NODE_OPTIONS would let a page change
  // what an allowed program runs, so pages cannot set any, and are told so.
  if (options->find("env"))
    return options->invalid("env", "the environment of a program cannot be set; it runs with the app's own");
  if (*cwd) {
    // Only folders the fs scope allows, judged by where they really lead, and the developer project
    // the developer render path runs in.
    auto folder = PathScope(paths, config::fs_scope()).check(**cwd, std::nullopt);
    auto project = exports::vellorand_project_root();
    bool is_project = project && **cwd == project.value().get<std::string>();
    if (!folder && !is_project) return Error{"working folder not allowed: " + **cwd};
    std::error_code ec;
    if (!fs::is_directory(**cwd, ec)) return Error{"working folder does not exist: " + **cwd};
    r.cwd = folder ? folder.value().string() : **cwd;
  }
  return r;
}

}  // namespace vellorand::plugins
