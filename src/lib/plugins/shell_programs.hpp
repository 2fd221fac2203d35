#pragma once
// The programs a page may start: a name resolved through the shell scope to a program on this system
// or a sidecar beside the executable, with arguments the scope allows.
#include "src/lib/app_handle.hpp"
#include "src/lib/ipc/json_read.hpp"
#include "src/lib/process/child_process.hpp"

namespace vellorand::plugins {

// The start request of "program" with "args" and options.cwd; a name or arguments outside the scope
// are refused.
Result<process::SpawnRequest> program_request(const AppPaths& paths, const ipc::Args& args);

}  // namespace vellorand::plugins
