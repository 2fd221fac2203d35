/*
 * Turns inotify notices into events for a page's window. `watch` checks the request, and
 * start_watch builds a Watch that registers the paths and then starts a thread, which matches each
 * notice to its path and sends it at once or as part of a batch. The map from watch descriptors to
 * paths has no lock: the calling thread fills it before the start, and afterwards only the
 * watching thread touches it. Destroying the Watch wakes that thread through a pipe and waits for
 * it to end.
 */
#include "src/lib/plugins/fs_watch.hpp"

#include "src/lib/plugins/fs_commands.hpp"
#include "src/lib/unique_fd.hpp"
#include "src/lib/utf8.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <thread>

namespace vellorand::plugins {
namespace fs = std::filesystem;
namespace {

// IN_IGNORED is handled in the loop but not listed, because the kernel sends it unasked.
constexpr std::uint32_t kMask = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE | IN_DELETE_SELF | IN_MOVED_FROM |
                                IN_MOVED_TO | IN_MOVE_SELF | IN_ATTRIB;

// The two halves of a move arrive as separate notices, so moving a to b inside a watched folder
// gives two "rename" reports, one for each path. Writes, closes after writing and attribute
// changes all fall through to "modify".
const char* kind_of(std::uint32_t mask) {
  if (mask & (IN_CREATE)) return "create";
  if (mask & (IN_DELETE | IN_DELETE_SELF)) return "remove";
  if (mask & (IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF)) return "rename";
  return "modify";
}

class Watch : public Resource {
 public:
  Watch(AppHandle& app, WatchRequest request, UniqueFd inotify_fd, UniquePipe stop)
      : app_(app), request_(std::move(request)), fd_(std::move(inotify_fd)), stop_(std::move(stop)) {}

  // The byte makes the stop pipe readable, which ends the poll in `run`. The thread works on this
  // object's members, so it has to finish before they go. It is not joinable when add_all failed
  // and `start` never ran. The last reference must not be dropped on the watching thread, which
  // cannot join itself.
  ~Watch() override {
    (void)!::write(stop_.write.get(), "x", 1);
    if (thread_.joinable()) thread_.join();
  }

  Result<void> add_all() {
    for (const auto& p : request_.paths) {
      // A path the page asked for must be watchable, or the whole request fails. Folders found
      // below it are added as far as possible, and their failures are ignored.
      if (auto added = add(p); !added) return added;
      std::error_code ec;
      if (request_.recursive && fs::is_directory(p, ec))
        for (fs::recursive_directory_iterator it(p, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
          if (it->is_directory(ec) && !it->is_symlink(ec)) (void)add(it->path());
    }
    return {};
  }

  void start() {
    thread_ = std::thread([this] { run(); });
  }

 private:
  Result<void> add(const fs::path& p) {
    int wd = ::inotify_add_watch(fd_.get(), p.c_str(), kMask);
    if (wd < 0) return Error{"failed to watch " + p.string() + ": " + std::strerror(errno)};
    // inotify returns the same descriptor when a file or folder is added again, so the entry is
    // overwritten with the latest path rather than doubled.
    dirs_[wd] = p;
    return {};
  }

  void send(const char* type, const std::vector<std::string>& paths) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& p : paths) list.push_back(lossy_utf8(p));
    app_.emit_to(request_.window, request_.event, {{"type", type}, {"paths", std::move(list)}});
  }

  void run() {
    alignas(inotify_event) char buf[64 * 1024];
    std::vector<std::string> batch;  // paths changed during the delay, in first-seen order
    std::set<std::string> seen;
    const int delay = static_cast<int>(request_.delay.count());
    for (;;) {
      pollfd fds[2] = {{fd_.get(), POLLIN, 0}, {stop_.read.get(), POLLIN, 0}};
      // Each new notice restarts the wait while a batch is pending. With a delay of 200 ms,
      // changes at 0, 150 and 300 ms give one batch at about 500 ms. Without a pending batch the
      // wait has no limit.
      int timeout = delay > 0 && !batch.empty() ? delay : -1;
      int ready = ::poll(fds, 2, timeout);
      if (ready < 0 && errno == EINTR) continue;
      // Tested before the timeout, so a stopped watch ends without sending a batch it still holds.
      if (ready < 0 || fds[1].revents) return;
      if (ready == 0) {  // quiet for the whole delay: hand over the batch
        send("any", batch);
        batch.clear();
        seen.clear();
        continue;
      }
      ssize_t n = ::read(fd_.get(), buf, sizeof buf);
      if (n <= 0) continue;
      for (char* at = buf; at < buf + n;) {
        auto* e = reinterpret_cast<inotify_event*>(at);
        // Moves on before the first `continue`, so a skipped notice cannot stall the loop. `len`
        // counts the name with its zero padding: a 16-byte header and "a.txt" padded to 16 make a
        // step of 32.
        at += sizeof(inotify_event) + e->len;
        auto dir = dirs_.find(e->wd);
        if (dir == dirs_.end()) continue;
        // A notice without a name is about the watched file or folder itself.
        fs::path path = e->len ? dir->second / e->name : dir->second;
        // The kernel has dropped this watch, for example after its folder was deleted. The entry
        // goes, so the map does not keep dead descriptors, and nothing is reported for it.
        if (e->mask & IN_IGNORED) {
          dirs_.erase(dir);
          continue;
        }
        auto report = [&](const fs::path& changed, const char* type) {
          if (delay > 0) {
            // A path that changes several times during the delay is listed once. Its kind is not
            // kept, since the batch goes out as "any".
            if (seen.insert(changed.string()).second) batch.push_back(changed.string());
          } else {
            send(type, {changed.string()});
          }
        };
        report(path, kind_of(e->mask));
        if (request_.recursive && (e->mask & (IN_CREATE | IN_MOVED_TO)) && (e->mask & IN_ISDIR)) {
          // A new folder: watch it, and report what appeared in it before the watch was in place.
          (void)add(path);
          std::error_code ec;
          // Deeper folders may have been made before their parent was watched, so they are added
          // here too. With a delay, `seen` drops a path that both this walk and a later notice
          // report.
          for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
               !ec && it != end; it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec)) (void)add(it->path());
            report(it->path(), "create");
          }
        }
      }
    }
  }

  AppHandle& app_;
  WatchRequest request_;
  UniqueFd fd_;
  UniquePipe stop_;               // written once when the watch ends; wakes the thread
  std::map<int, fs::path> dirs_;  // watch descriptor → folder or file; used by the thread only once started
  std::thread thread_;            // last: joined before the rest goes
};

}  // namespace

Result<std::shared_ptr<Resource>> start_watch(AppHandle& app, WatchRequest request) {
  UniqueFd fd(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  if (!fd) return Error{std::string("failed to start watching: ") + std::strerror(errno)};
  UniquePipe stop = make_pipe();
  if (!stop.read) return Error{std::string("failed to start watching: ") + std::strerror(errno)};
  auto watch = std::make_shared<Watch>(app, std::move(request), std::move(fd), std::move(stop));
  // Must come before `start`, which hands the map to the thread. On failure the Watch is destroyed
  // here and closes its descriptors.
  if (auto added = watch->add_all(); !added) return added.error();
  watch->start();
  return std::shared_ptr<Resource>(watch);
}

namespace {

using ipc::Invocation;
using ipc::Reply;

Result<Reply> watch(const FsScope& scope, AppHandle& app, const Invocation& call) {
  Args args(call);
  auto paths = args.strings("paths");
  if (!paths) return paths.error();
  if (paths->empty()) return args.invalid("paths", "expected at least one path");
  auto options = args.object("options");
  if (!options) return options.error();
  auto base = options->optional_string("baseDir");
  auto recursive = options->flag("recursive", false);
  auto delay = options->optional_integer("delayMs");
  auto event_id = args.string("eventId");
  if (!base) return base.error();
  if (!recursive) return recursive.error();
  if (!delay) return delay.error();
  if (!event_id) return event_id.error();
  // The id becomes part of the event name, so it is held to 1 to 64 plain characters. The cast
  // matters: isalnum is undefined for negative char values.
  bool ok = !event_id->empty() && event_id->size() <= 64;
  for (char c : *event_id) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
  if (!ok) return args.invalid("eventId", "expected letters, digits, '-' or '_'");
  WatchRequest request;
  // Every path is checked, against the same base folder, before any watch is set up, so one
  // refused path ends the whole request.
  for (const auto& p : *paths) {
    auto checked = scope.scope.check(p, *base);
    if (!checked) return checked.error();
    request.paths.push_back(*checked);
  }
  request.recursive = *recursive;
  // Kept within 0 to 60000 ms: -5 becomes 0, 100000 becomes 60000, and a missing delay becomes 0,
  // which sends each change at once.
  request.delay = std::chrono::milliseconds(std::clamp<std::int64_t>(delay->value_or(0), 0, 60000));
  request.window = call.window;
  request.event = "fs:watch:" + *event_id;
  auto started = start_watch(app, std::move(request));
  if (!started) return started.error();
  return Reply::value(resource_table().add(std::move(started.value())));
}

Result<Reply> unwatch(const FsScope&, const Invocation& call) {
  Args args(call);
  auto rid = args.u32("rid");
  if (!rid) return rid.error();
  // Closing drops the table's reference; when that was the last one, the Watch's destructor stops
  // and joins its thread before the answer goes out. A second call with the same id answers the
  // error.
  if (!resource_table().get<Resource>(*rid) || !resource_table().close(*rid))
    return Error{"resource " + std::to_string(*rid) + " is not open"};
  return Reply::value(nullptr);
}

}  // namespace

void add_watch_commands(Plugin& plugin, const std::shared_ptr<const FsScope>& scope, AppHandle& app) {
  // Registered directly because the handler also needs the app, which FsCommand has no place for.
  // The lambda shares ownership of the scope but only refers to `app`, which must outlive the
  // command.
  plugin.commands["watch"] = [scope, &app](const Invocation& call) { return watch(*scope, app, call); };
  add_fs_command(plugin, scope, "unwatch", unwatch);
}

}  // namespace vellorand::plugins
