#pragma once
// Starting programs (never through a shell) and waiting for them: the one way the host runs a child,
// whether a page's program, the recorder's encoder or the file manager.
#include "src/lib/result.hpp"
#include "src/lib/unique_fd.hpp"

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vellorand::process {

enum class Stdio {
  pipe,  // a pipe to the host
  null,  // /dev/null
};

struct SpawnRequest {
  std::string program;            // absolute path
  std::vector<std::string> args;  // after the program name
  std::optional<std::string> cwd;
  Stdio stdin_mode = Stdio::pipe;
  Stdio stdout_mode = Stdio::pipe;
  Stdio stderr_mode = Stdio::pipe;
  // Detached from the host's session (a browser started by xdg-open). Otherwise the child leads its
  // own process group, so killing -pid also ends the programs it started, and a Ctrl+C meant for
  // the host does not reach it.
  bool own_session = false;
};

struct Child {
  pid_t pid = -1;
  UniqueFd stdin_fd;   // write end of the child's standard input, when piped
  UniqueFd stdout_fd;  // read ends, when piped
  UniqueFd stderr_fd;
};

// Any thread. The child starts with default signal handling and no descriptor but its three
// standard ones. The error text is the system's reason alone ("No such file or directory"); each
// caller says what failed to start.
Result<Child> spawn(const SpawnRequest& request);

struct ExitStatus {
  std::optional<int> code;    // set when it exited
  std::optional<int> signal;  // set when a signal ended it
  bool success() const { return code == 0; }
};

// Any thread. Waits for `pid` to end and reaps it. A child still running after `deadline` is sent
// SIGTERM, then SIGKILL after a short grace, so the wait always ends.
// Error: "failed to wait for process <pid>: <reason>".
Result<ExitStatus> wait_for_exit(pid_t pid, std::chrono::milliseconds deadline);

// Any thread. For a child nobody waits for (the file manager, a browser): it is reaped once it has
// ended, at this or a later call, so no zombie stays behind for long.
void reap_later(pid_t pid);

}  // namespace vellorand::process
