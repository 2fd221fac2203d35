#include "src/lib/plugins/shell_programs.hpp"

#include "configuration/app_config.hpp"
#include "configuration/grants.hpp"
#include "src/lib/process/find_program.hpp"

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

// The program a page names, resolved through the programs scope.
Result<std::string> resolve(const AppPaths& paths, const std::string& name, const std::vector<std::string>& args) {
  const config::ProgramEntry* entry = config::find_shell_program(name);
  if (!entry) return Error{"program not allowed on the configured shell scope: " + name};
  if (!config::program_args_allowed(*entry, args))
    return Error{"arguments not allowed on the configured shell scope for program " + name};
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
  // what an allowed program runs, so pages cannot set any.
  if (*cwd) {
    std::error_code ec;
    if (!fs::is_directory(**cwd, ec)) return Error{"working folder does not exist: " + **cwd};
    r.cwd = *cwd;
  }
  return r;
}

}  // namespace vellorand::plugins
