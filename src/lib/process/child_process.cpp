/*
 * Starts child programs with posix_spawn and collects their exit status. spawn prepares pipes,
 * file actions, attributes and arguments, then hands the host's pipe ends and the pid to the
 * caller. The pid then belongs with either wait_for_exit, which blocks and ends an overdue child,
 * or reap_later, which does not block. Once a child is reaped its pid may be reused, so it must
 * not be waited for or signalled again.
 */
#include "src/lib/process/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

extern char** environ;

namespace vellorand::process {
namespace {

constexpr std::chrono::milliseconds kKillGrace{2000};  // after SIGTERM, before SIGKILL

// The file actions that give the child its three standard descriptors.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  // The child reads from stdin and writes to the other two, which picks the pipe end. The pipes
  // are close-on-exec, but the copy dup2 makes is not, so only the target descriptor survives into
  // the program.
  void connect(int target, Stdio mode, const UniquePipe& pipe, bool child_reads) {
    if (mode == Stdio::pipe)
      posix_spawn_file_actions_adddup2(&actions_, child_reads ? pipe.read.get() : pipe.write.get(), target);
    else
      posix_spawn_file_actions_addopen(&actions_, target, "/dev/null", child_reads ? O_RDONLY : O_WRONLY, 0);
  }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
 public:
  explicit SpawnAttributes(bool own_session) {
    posix_spawnattr_init(&attr_);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // The host ignores SIGPIPE and blocks signals on some threads; children start as any program does.
    posix_spawnattr_setsigmask(&attr_, &none);
    // Ignored signals stay ignored across exec, so each one is reset explicitly.
    posix_spawnattr_setsigdefault(&attr_, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (own_session) {
      flags |= POSIX_SPAWN_SETSID;
    } else {
      flags |= POSIX_SPAWN_SETPGROUP;
      // Group 0 means a new group whose id is the child's own pid.
      posix_spawnattr_setpgroup(&attr_, 0);
    }
    // The setters above take effect only for the attributes named in these flags.
    posix_spawnattr_setflags(&attr_, flags);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  posix_spawnattr_t* get() { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

ExitStatus status_of(int status) {
  ExitStatus out;
  if (WIFEXITED(status)) out.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
  return out;
}

Error wait_failed(pid_t pid, int code) {
  return Error{"failed to wait for process " + std::to_string(pid) + ": " + std::strerror(code)};
}

// Reaps `pid` if it has ended by `timeout`; nothing when it is still running then.
Result<std::optional<ExitStatus>> reap_within(pid_t pid, const UniqueFd& pidfd, std::chrono::milliseconds timeout) {
  if (pidfd) {
    pollfd p{pidfd.get(), POLLIN, 0};
    // Fixed once, so a poll restarted after EINTR waits only for the time that is left.
    const auto until = std::chrono::steady_clock::now() + timeout;
    int ready;
    do {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      // poll takes a negative timeout as "wait forever", so a deadline already past must become 0.
      ready = ::poll(&p, 1, static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, INT32_MAX)));
    } while (ready < 0 && errno == EINTR);
  }
  int status = 0;
  pid_t r;
  // Without a pidfd (an old kernel) the wait blocks; the deadline then cannot be kept.
  while ((r = ::waitpid(pid, &status, pidfd ? WNOHANG : 0)) < 0 && errno == EINTR) {}
  if (r < 0) return wait_failed(pid, errno);
  // With WNOHANG, 0 means still running: a success holding an empty optional, distinct from an
  // Error.
  if (r == 0) return std::optional<ExitStatus>();
  return std::optional<ExitStatus>(status_of(status));
}

}  // namespace

Result<Child> spawn(const SpawnRequest& request) {
  // The local `err` hides the helper err(), which is why errors in this function are built as
  // Error{...}.
  UniquePipe in, out, err;
  for (auto [mode, pipe] :
       {std::pair{request.stdin_mode, &in}, {request.stdout_mode, &out}, {request.stderr_mode, &err}}) {
    if (mode != Stdio::pipe) continue;
    *pipe = make_pipe(O_CLOEXEC);
    if (!pipe->read) return Error{std::strerror(errno)};
  }

  FileActions actions;
  actions.connect(STDIN_FILENO, request.stdin_mode, in, true);
  actions.connect(STDOUT_FILENO, request.stdout_mode, out, false);
  actions.connect(STDERR_FILENO, request.stderr_mode, err, false);
  // File actions run in the order they were added. Closing from 3 upwards must follow the three
  // connects, or the pipe ends would be gone before they are duplicated.
  posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
  if (request.cwd) posix_spawn_file_actions_addchdir_np(actions.get(), request.cwd->c_str());
  SpawnAttributes attr(request.own_session);

  std::vector<std::string> argv_store{request.program};
  argv_store.insert(argv_store.end(), request.args.begin(), request.args.end());
  std::vector<char*> argv;
  argv.reserve(argv_store.size() + 1);
  // The pointers refer to the strings in argv_store, which must be complete before this loop and
  // live until posix_spawn returns.
  for (auto& a : argv_store) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  // posix_spawn returns the error number itself, so `rc` is used and not errno.
  int rc = ::posix_spawn(&pid, request.program.c_str(), actions.get(), attr.get(), argv.data(), environ);
  if (rc != 0) return Error{std::strerror(rc)};

  Child child;
  child.pid = pid;
  // Only the host's ends move to the Child. A write end of stdout or stderr kept open here would
  // stop the host from ever reading end of file.
  child.stdin_fd = std::move(in.write);
  child.stdout_fd = std::move(out.read);
  child.stderr_fd = std::move(err.read);
  return child;
}

// Up to three rounds: with a deadline of 5000 ms, SIGTERM goes out after about 5 s and SIGKILL 2 s
// later. An ended child keeps its pid until it is reaped, so the signals cannot hit an unrelated
// process. They go to `pid` alone, not to its group.
Result<ExitStatus> wait_for_exit(pid_t pid, std::chrono::milliseconds deadline) {
  // Called directly: the C library header of this release declares pidfd_open without C linkage.
  UniqueFd pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  auto ended = reap_within(pid, pidfd, deadline);
  if (!ended) return ended.error();
  if (ended.value()) return **ended;
  ::kill(pid, SIGTERM);
  ended = reap_within(pid, pidfd, kKillGrace);
  if (!ended) return ended.error();
  if (ended.value()) return **ended;
  ::kill(pid, SIGKILL);
  ended = reap_within(pid, pidfd, std::chrono::hours(1));  // SIGKILL cannot be refused
  if (!ended) return ended.error();
  if (ended.value()) return **ended;
  return wait_failed(pid, ETIMEDOUT);
}

// The list is shared by all callers under the mutex, and each call sweeps all of it, the new pid
// included. No timer runs, so a child that ends after the last call stays a zombie until the next
// one.
void reap_later(pid_t pid) {
  static std::mutex mutex;
  static std::vector<pid_t> pending;
  std::lock_guard lock(mutex);
  pending.push_back(pid);
  std::erase_if(pending, [](pid_t p) {
    int status = 0;
    return ::waitpid(p, &status, WNOHANG) != 0;  // ended and reaped, or no longer ours
  });
}

}  // namespace vellorand::process
