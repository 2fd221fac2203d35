// Programs and sidecars the grants allow, their output as events, and opening allowed addresses.
#include "configuration/grants.hpp"
#include "src/lib/ipc/json_read.hpp"
#include "src/lib/plugins/line_splitter.hpp"
#include "src/lib/plugins/plugins.hpp"
#include "src/lib/plugins/shell_programs.hpp"
#include "src/lib/plugins/shell_scope.hpp"
#include "src/lib/process/child_process.hpp"
#include "src/lib/process/find_program.hpp"
#include "src/lib/unique_fd.hpp"
#include "src/lib/utf8.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace vellorand::plugins {
using ipc::Args;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

namespace {

// A program whose output has ended is finishing; one that lingers past this is ended.
constexpr std::chrono::milliseconds kExitDeadline{30000};

// Both keys are present in the answer, and a failed wait leaves both null.
Json exit_status(const Result<process::ExitStatus>& status) {
  Json out = {{"code", nullptr}, {"signal", nullptr}};
  if (status && status->code) out["code"] = *status->code;
  if (status && status->signal) out["signal"] = *status->signal;
  return out;
}

// Reads both output pipes until they close, handing each chunk to `on_chunk(is_stderr, data, n)`.
// Stops early once `stop_fd` becomes readable (the app is ending and a stray grandchild may hold the pipes).
template <class F>
void drain(int out_fd, int err_fd, int stop_fd, F&& on_chunk) {
  // Waiting on both pipes together keeps the child from blocking on a full stderr pipe while only
  // stdout is being read, or the other way round.
  pollfd fds[3] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
  char buf[65536];
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Tested before the reads, so output still in the pipes at this point is left unread.
    if (fds[2].revents != 0) break;
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, not just POLLIN: a hangup must reach read() to deliver the end
      // of the stream.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        fds[i].fd = -1;  // negative fds are skipped by poll
        continue;
      }
      on_chunk(i == 1, buf, static_cast<std::size_t>(n));
    }
  }
}

Error failed_to_start(const std::string& program, const Error& reason) {
  return Error{"failed to start " + program + ": " + reason.text};
}

// One spawned program. Its entry stays in the map after it has ended, until reap_finished or
// kill_all joins the watcher.
struct Child {
  pid_t pid = -1;
  UniqueFd stdin_fd;
  bool exited = false;  // set under the state's lock just before the child is reaped
  std::thread watcher;
};

// State shared by the shell commands and the watcher threads. `mutex` guards both collections, the
// `exited` flags, and the use and closing of a listed child's stdin_fd.
struct ShellState {
  explicit ShellState(AppHandle& a) : app(a), stop(make_pipe()) {}
  ~ShellState() {
    kill_all();  // watchers use this state; none may outlive it
  }
  AppHandle& app;
  UniquePipe stop;  // written once when the app ends; wakes every watcher
  std::mutex mutex;
  std::map<pid_t, std::shared_ptr<Child>> children;
  std::set<pid_t> executing;  // children of execute calls, which run off the main loop

  void reap_finished() {
    // Joins watchers of ended children; called with the lock not held.
    std::vector<std::shared_ptr<Child>> done;
    {
      std::lock_guard lock(mutex);
      for (auto it = children.begin(); it != children.end();) {
        if (it->second->exited) {
          done.push_back(it->second);
          it = children.erase(it);
        } else {
          ++it;
        }
      }
    }
    // Joined outside the lock because a watcher still has its last event to send after it sets
    // `exited`.
    for (auto& c : done)
      if (c->watcher.joinable()) c->watcher.join();
  }

  Result<Reply> spawn(const Invocation& call) {
    // A watcher cannot join itself, so threads of ended children are collected whenever a new
    // command comes in.
    reap_finished();
    Args args(call);
    auto event_id = args.string("eventId");
    if (!event_id) return event_id.error();
    bool ok = !event_id->empty() && event_id->size() <= 64;
    // The id becomes part of an event name, hence the narrow alphabet. The cast matters: isalnum
    // is undefined for a negative char.
    for (char c : *event_id) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
    if (!ok) return args.invalid("eventId", "expected letters, digits, '-' or '_'");
    auto req = program_request(app.paths(), args);
    if (!req) return req.error();
    auto spawned = process::spawn(*req);
    if (!spawned) return failed_to_start(req->program, spawned.error());

    auto child = std::make_shared<Child>();
    child->pid = spawned->pid;
    child->stdin_fd = std::move(spawned->stdin_fd);
    const std::string window = call.window;
    const std::string event = "shell:child:" + *event_id;
    // Held until the thread is stored in `child`. The watcher needs this lock to set `exited`, so
    // nobody can find an ended child whose `watcher` is not yet assigned.
    std::lock_guard lock(mutex);
    children[child->pid] = child;
    child->watcher = std::thread([this, child, out = std::make_shared<UniqueFd>(std::move(spawned->stdout_fd)),
                                  err = std::make_shared<UniqueFd>(std::move(spawned->stderr_fd)), window, event] {
      // One splitter for each stream, indexed by is_err, so that half a line of stdout is not
      // joined to text from stderr.
      LineSplitter lines[2];
      auto send = [&](const char* kind, Json payload) {
        app.emit_to(window, event, Json{{"event", kind}, {"payload", std::move(payload)}});
      };
      drain(out->get(), err->get(), stop.read.get(), [&](bool is_err, const char* data, std::size_t n) {
        lines[is_err].feed(data, n,
                           [&](const std::string& line) { send(is_err ? "Stderr" : "Stdout", lossy_utf8(line)); });
      });
      // Sends a last line that had no newline; feed keeps such text back.
      lines[0].finish([&](const std::string& line) { send("Stdout", lossy_utf8(line)); });
      lines[1].finish([&](const std::string& line) { send("Stderr", lossy_utf8(line)); });
      out->reset();
      err->reset();
      // Wait without reaping, so kill() never signals a reused pid.
      siginfo_t info{};
      // WNOWAIT leaves the ended child as a zombie, which keeps its pid reserved until the wait
      // below.
      while (::waitid(P_PID, child->pid, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {}
      Result<process::ExitStatus> status = process::ExitStatus{};
      {
        // Setting the flag and reaping form one step under the lock: whoever holds it sees either
        // a pid that still belongs to this child or `exited`.
        std::lock_guard lock(mutex);
        child->exited = true;
        status = process::wait_for_exit(child->pid, kExitDeadline);  // it has ended: reaped at once
        // Closed under the lock because stdin_write uses the descriptor under it; otherwise its
        // number could be reused in the middle of a write.
        child->stdin_fd.reset();
      }
      // The same thread has sent the lines before this, so "Terminated" is the last event for the
      // child. It goes out after the lock is released.
      send("Terminated", exit_status(status));
    });
    // The pid is what the page passes to kill and stdin_write. Output events can be sent before
    // this answer, so a page should listen for its eventId first.
    return Reply::value(child->pid);
  }

  // Runs a program to its end and answers with its status and whole output, blocking the calling
  // thread meanwhile.
  Result<Reply> execute(const Invocation& call) {
    Args args(call);
    auto req = program_request(app.paths(), args);
    if (!req) return req.error();
    auto spawned = process::spawn(*req);
    if (!spawned) return failed_to_start(req->program, spawned.error());
    // No input is ever written here, so a program that reads its input from a pipe sees the end at
    // once instead of waiting.
    spawned->stdin_fd.reset();
    {
      std::lock_guard lock(mutex);
      // Listed so that kill_all can end the program while this thread is reading its output.
      executing.insert(spawned->pid);
    }
    std::string output[2];
    drain(spawned->stdout_fd.get(), spawned->stderr_fd.get(), stop.read.get(),
          [&](bool is_err, const char* data, std::size_t n) { output[is_err].append(data, n); });
    {
      // The app is ending (the exit hook may have run before this child was listed): end it too.
      std::lock_guard lock(mutex);
      // Unlisted before the wait below reaps it, so kill_all cannot signal a pid that has passed
      // to another process.
      executing.erase(spawned->pid);
      if (app_ending()) ::kill(-spawned->pid, SIGKILL);
    }
    // After an early stop the pipes may still be in use; with the read ends closed, a writer gets
    // an error instead of blocking on a full pipe.
    spawned->stdout_fd.reset();
    spawned->stderr_fd.reset();
    Json answer = exit_status(process::wait_for_exit(spawned->pid, kExitDeadline));
    answer["stdout"] = lossy_utf8(output[0]);
    answer["stderr"] = lossy_utf8(output[1]);
    return Reply::value(std::move(answer));
  }

  // The caller must hold `mutex` and keep it while using the child. An entry that has ended but is
  // not yet joined counts as not running.
  Result<std::shared_ptr<Child>> running_child(const Args& args) {
    auto pid = args.integer("pid");
    if (!pid) return pid.error();
    auto it = children.find(static_cast<pid_t>(*pid));
    if (*pid <= 0 || it == children.end() || it->second->exited)
      return Error{"no running child process with pid " + std::to_string(*pid)};
    return it->second;
  }

  Result<Reply> kill(const Invocation& call) {
    Args args(call);
    std::lock_guard lock(mutex);
    // The signal goes to the negated pid, which means the whole process group, so programs the
    // child started in that group end too. The entry stays; the watcher notices the end and sends
    // "Terminated".
    auto child = running_child(args);
    if (!child) return child.error();
    ::kill(-(*child)->pid, SIGKILL);
    return Reply::value(nullptr);
  }

  Result<Reply> stdin_write(const Invocation& call) {
    Args args(call);
    auto data = payload_bytes(call, args, "buffer");
    if (!data) return data.error();
    // Held through the whole write, which keeps the watcher from closing the descriptor under it.
    std::lock_guard lock(mutex);
    auto child = running_child(args);
    if (!child) return child.error();
    const char* p = data->data();
    std::size_t left = data->size();
    while (left > 0) {
      // A pipe may accept only part of the data, so p and left advance by what was taken until
      // nothing remains.
      ssize_t n = ::write((*child)->stdin_fd.get(), p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Error{std::string("failed to write to the child's input: ") + std::strerror(errno)};
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    return Reply::value(nullptr);
  }

  Result<Reply> open(const Invocation& call) {
    reap_finished();
    Args args(call);
    auto url = args.string("path");
    if (!url) return url.error();
    // Checked before any program is looked up or started.
    if (!url_in_scope(*url, config::shell_open_scope()))
      return Error{"address not allowed on the configured shell scope: " + *url};
    auto xdg_open = process::find_program("xdg-open");
    if (!xdg_open) return Error{"program not found: xdg-open"};
    process::SpawnRequest r;
    r.program = xdg_open->string();
    r.args = {*url};
    r.own_session = true;  // the browser it starts is the user's, not ours to end
    r.stdin_mode = r.stdout_mode = r.stderr_mode = process::Stdio::null;
    auto spawned = process::spawn(r);
    if (!spawned) return failed_to_start(r.program, spawned.error());
    // Nothing waits for this process here and it is not listed in `children`, so kill_all leaves
    // it running.
    process::reap_later(spawned->pid);
    return Reply::value(nullptr);
  }

  // Ends every child still running, with the programs it started, and waits for them.
  bool app_ending() const {
    // A timeout of 0 only looks. The byte is not read, so once the app is ending the answer stays
    // true.
    pollfd p{stop.read.get(), POLLIN, 0};
    return stop.read && ::poll(&p, 1, 0) > 0;
  }

  // Runs from the exit hook and again from the destructor; the second run finds the map empty.
  // Children of execute calls are only signalled here, since their own thread reaps them.
  void kill_all() {
    // Written before anything else so that drain returns even where a process outside the killed
    // groups keeps a pipe open. The byte stays in the pipe and therefore wakes every reader.
    if (stop.write) (void)!::write(stop.write.get(), "x", 1);
    std::vector<std::shared_ptr<Child>> all;
    {
      std::lock_guard lock(mutex);
      for (pid_t pid : executing) ::kill(-pid, SIGKILL);
      for (auto& [pid, c] : children) {
        // An ended child has been reaped, and its pid may already belong to another process.
        if (!c->exited) ::kill(-pid, SIGKILL);
        all.push_back(c);
      }
      children.clear();
    }
    // Joined after the lock is released: each watcher needs it to record the exit, so joining
    // under it would deadlock.
    for (auto& c : all)
      if (c->watcher.joinable()) c->watcher.join();
  }
};

}  // namespace

// The handlers share one state through shared_ptr. It is destroyed with the last of them, and its
// destructor joins any watcher that is left.
Plugin make_shell_plugin(AppHandle& app) {
  auto state = std::make_shared<ShellState>(app);
  Plugin plugin;
  plugin.name = "shell";
  plugin.commands["spawn"] = [state](const Invocation& call) { return state->spawn(call); };
  plugin.commands["execute"] = [state](const Invocation& call) { return state->execute(call); };
  plugin.commands["kill"] = [state](const Invocation& call) { return state->kill(call); };
  plugin.commands["stdin_write"] = [state](const Invocation& call) { return state->stdin_write(call); };
  plugin.commands["open"] = [state](const Invocation& call) { return state->open(call); };
  plugin.on_exit = [state] { state->kill_all(); };
  return plugin;
}

}  // namespace vellorand::plugins
