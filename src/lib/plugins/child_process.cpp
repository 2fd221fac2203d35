/*
 * Looks programs up and starts them with posix_spawn, wired either to three pipes or to /dev/null.
 * spawn_child does no PATH search, so find_program can supply the path it needs. On success the
 * caller owns the returned descriptors and has to reap the process; Pipe closes the ends that were
 * not handed over, on failure too.
 */
#include "src/lib/plugins/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace vellorand::plugins {
namespace {

// Owns both ends, with -1 marking one that is not held. Copying it would close the same
// descriptors twice.
struct Pipe {
  int fd[2] = {-1, -1};
  ~Pipe() {
    for (int f : fd)
      if (f >= 0) ::close(f);
  }
  int take(int i) {
    int f = fd[i];
    fd[i] = -1;
    return f;
  }
};

}  // namespace

std::optional<std::string> find_program(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (::access(name.c_str(), X_OK) == 0) return name;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // For "/a:/b" the entries start at 0 and 3; start then becomes 6, past the size of 5, and the
  // loop ends.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    // Empty and relative entries are skipped, so the working directory is not searched through
    // PATH.
    if (!dir.empty() && dir[0] == '/') {
      std::string candidate = dir + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

Result<SpawnedChild> spawn_child(const SpawnRequest& request) {
  Pipe in, out, err;
  // O_CLOEXEC keeps the pipe ends out of started programs; the copies dup2 makes on 0, 1 and 2
  // lack the flag and survive.
  if (request.pipes &&
      (::pipe2(in.fd, O_CLOEXEC) != 0 || ::pipe2(out.fd, O_CLOEXEC) != 0 || ::pipe2(err.fd, O_CLOEXEC) != 0))
    return Error{std::string("failed to create pipes: ") + std::strerror(errno)};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (request.pipes) {
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  // Takes effect in the child only; the host's working directory is shared by its threads and
  // stays put.
  if (request.cwd) posix_spawn_file_actions_addchdir_np(&actions, request.cwd->c_str());

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  // A blocked signal mask survives exec, so the child is given an empty one.
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);  // the host ignores it; its children should not inherit that
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  // Both branches make the child a group leader: a new session brings its own group, and group 0
  // means the child's own pid.
  if (request.own_session) {
    flags |= POSIX_SPAWN_SETSID;
  } else {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attr, 0);
  }
  posix_spawnattr_setflags(&attr, flags);

  // Complete this list before taking pointers: growing it later could move the strings and leave
  // argv dangling.
  std::vector<std::string> argv_store{request.program};
  argv_store.insert(argv_store.end(), request.args.begin(), request.args.end());
  std::vector<char*> argv;
  for (auto& a : argv_store) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  int rc = posix_spawn(&pid, request.program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number instead of setting errno.
  if (rc != 0) return Error{"failed to start " + request.program + ": " + std::strerror(rc)};

  SpawnedChild child;
  child.pid = pid;
  if (request.pipes) {
    // The child's ends stay in the Pipes and close on return; a write end kept open here would
    // stop reads of the output from ever reaching end of file.
    child.stdin_fd = in.take(1);
    child.stdout_fd = out.take(0);
    child.stderr_fd = err.take(0);
  }
  return child;
}

}  // namespace vellorand::plugins
