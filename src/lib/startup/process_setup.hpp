#pragma once
// What the process needs before anything else runs.

namespace vellorand::startup {

// Opens each closed standard stream (0, 1, 2) on /dev/null and ignores SIGPIPE, so writing to a pipe
// whose reader has gone fails with EPIPE instead of ending the process. First thing in main.
void prepare_process() noexcept;

}  // namespace vellorand::startup
