/*
 * Gives plugin tests a way to call commands and to see what comes back. A call is wrapped in an
 * invocation and handled by a dispatcher built for that one call, so anything that lasts between
 * calls lives in the plugin. Events that plugins send, from whichever thread, are stored in one
 * list under a mutex, and a test waits on that list for the outcome of background work. Small
 * helpers unpack replies.
 */
#pragma once
// A real temporary folder tree standing in for the user's folders, and an app handle that records events.
#include "src/lib/app_handle.hpp"
#include "src/lib/ipc/dispatcher.hpp"
#include "src/lib/ipc/invocation.hpp"
#include "src/lib/plugins/plugin.hpp"
#include "configuration/grants.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vellorand::testing {

using Json = ipc::Json;

struct TempDir {
  std::filesystem::path path;
  // mkdtemp writes the chosen name over the six X characters, so the template has to be a writable
  // string and not a constant.
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vellorand-plugins-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

struct SentEvent {
  std::string window;  // empty: to every window
  std::string event;
  nlohmann::ordered_json payload;
};

class TestApp : public AppHandle {
 public:
  // The two data folders are the same path. The cache and resource folders are named but not
  // created, so code that needs them has to make them.
  TestApp() {
    auto home = root.path / "home";
    paths_.home = home;
    paths_.app_data = home / ".local/share/app.vellorand.desktop";
    paths_.app_local_data = paths_.app_data;
    paths_.app_cache = home / ".cache/app.vellorand.desktop";
    paths_.temp = root.path / "tmp";
    paths_.desktop = home / "Desktop";
    paths_.download = home / "Downloads";
    paths_.resource = root.path / "resources";
    for (const auto& p : {paths_.app_data, paths_.temp, paths_.desktop, paths_.download})
      std::filesystem::create_directories(p);
  }
  void emit(const std::string& event, const nlohmann::ordered_json& payload) override { push({"", event, payload}); }
  void emit_to(const std::string& window, const std::string& event, const nlohmann::ordered_json& payload) override {
    push({window, event, payload});
  }
  const AppPaths& paths() const override { return paths_; }
  AppPaths& mutable_paths() { return paths_; }

  // Waits (up to a generous limit) until `done` holds for the events seen so far.
  bool wait_for(const std::function<bool(const std::vector<SentEvent>&)>& done) {
    // The condition is tested before the first wait, so events that came early are not missed. It
    // runs with the mutex held: calling events() or emit() from inside it would deadlock. The
    // result is false if 20 seconds pass first.
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return done(events_); });
  }
  // Answers a copy, so the caller can walk it while other threads go on adding events.
  std::vector<SentEvent> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

  // Declared ahead of the other members, so the folder is there when the constructor body derives
  // paths from it, and it is removed last.
  TempDir root;

 private:
  void push(SentEvent e) {
    {
      // The lock is given up before the notification, so a woken waiter can take it at once.
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(e));
    }
    changed_.notify_all();
  }
  AppPaths paths_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<SentEvent> events_;
};

// A page call through the real dispatcher, with the grant check the host installs.
inline ipc::Reply dispatch(const Plugin& plugin, ipc::Invocation inv) {
  ipc::Dispatcher dispatcher;
  dispatcher.add_plugin(plugin);  // shares the plugin's state
  dispatcher.set_grant_check([](const ipc::Invocation& c) { return config::check_command(c.window, c.command); });
  return dispatcher.handle(inv);
}

inline ipc::Reply call(const Plugin& plugin, const std::string& command, ipc::Json args,
                       const std::string& window = "main") {
  // Commands are addressed as plugin:<name>|<command>: command "get" of a plugin named "p" becomes
  // "plugin:p|get".
  return dispatch(plugin, {"plugin:" + plugin.name + "|" + command, window, "vellorand://localhost", std::move(args)});
}

// Here the raw bytes are the body, and the JSON arguments travel beside it as a separate field.
inline ipc::Reply call_bytes(const Plugin& plugin, const std::string& command, std::string bytes, ipc::Json args,
                             const std::string& window = "main") {
  return dispatch(plugin, {"plugin:" + plugin.name + "|" + command, window, "vellorand://localhost",
                           ipc::Bytes{std::move(bytes)}, std::move(args)});
}

// Arguments of `binaries/node` that its scope allows: the installation's render worker over its bundle
// copy. The worker here is a stand-in that runs `script`, handed to it as its props file.
inline std::vector<std::string> worker_args(TestApp& app, const std::string& script) {
  namespace fs = std::filesystem;
  const fs::path resources = app.paths().resource / "resources";
  const fs::path worker = resources / "render" / "worker";
  const fs::path render = app.paths().app_local_data / "render";
  fs::create_directories(worker.parent_path());
  // Written once per resource folder. The slice(8) drops "--props=", which is eight characters
  // long, and leaves the path of the script.
  if (!fs::exists(worker))
    std::ofstream(worker) << "const props = process.argv.find((a) => a.startsWith('--props=')).slice(8)\n"
                             "eval(require('fs').readFileSync(props, 'utf8'))\n";
  // The counter gives each call its own script file, so a worker that is still starting does not
  // get a later call's script.
  static int count = 0;
  const fs::path props = app.paths().temp / ("script-" + std::to_string(++count) + ".js");
  std::ofstream(props) << script;
  // The bundle, the output and the shell archive are just named here; nothing in this function
  // creates them.
  return {worker.string(),
          "--serve-url=" + (render / "bundle").string(),
          "--props=" + props.string(),
          "--output=" + (app.paths().temp / "out.mp4").string(),
          "--codec=h264",
          "--scale=1",
          "--concurrency=2",
          "--gl=angle",
          "--shell-zip=" + (resources / "render/chrome-shell/chrome-headless-shell-linux64.zip").string(),
          "--shell-cache=" + (resources / "render/chrome-shell").string(),
          "--crf=18"};
}

// Throws if the reply carries bytes instead. The reference points into the reply, so copy the
// value when the reply is a temporary.
inline const ipc::Json& json(const ipc::Reply& r) { return std::get<ipc::Json>(r.body); }
// A success gives "<ok>", so a comparison with an expected message fails readably instead of
// throwing.
inline std::string error_text(const ipc::Reply& r) { return r.ok ? std::string("<ok>") : json(r).get<std::string>(); }
inline const std::string& bytes(const ipc::Reply& r) { return std::get<ipc::Bytes>(r.body).data; }

}  // namespace vellorand::testing
