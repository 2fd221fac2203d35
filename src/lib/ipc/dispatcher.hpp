#pragma once
// The one entry point for page calls: the application's own commands by name, plugin commands
// ("plugin:<name>|<command>") behind the grant check, and exactly one reply for every call.
#include "src/lib/ipc/invocation.hpp"
#include "src/lib/ipc/work_lane.hpp"
#include "src/lib/plugins/plugin.hpp"
#include "src/lib/result.hpp"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vellorand::ipc {

// An application command: reads its arguments from the call and runs to completion.
using AppCommand = std::function<Result<Reply>(const Invocation&)>;
// Allows or refuses a plugin command for the calling window (the refusal text is the answer).
using GrantCheck = std::function<Result<void>(const Invocation&)>;
// True when a page of `origin` may call the host at all.
using OriginCheck = std::function<bool(const std::string& origin)>;
// Runs a task on the main loop. Any thread.
using MainLoopPost = std::function<void(std::function<void()>)>;

class Dispatcher {
 public:
  // Set-up; main thread, before the first call.
  void add_command(std::string name, AppCommand command);
  void add_plugin(Plugin plugin);
  // A plugin that is registered in its place but not written yet: its commands answer "not implemented".
  void add_placeholder_plugin(std::string name);
  void set_grant_check(GrantCheck check) { grant_check_ = std::move(check); }
  void set_origin_check(OriginCheck check) { origin_check_ = std::move(check); }
  // Commands that do file or process work run on a lane of their own, off the main loop; `target` is
  // a command ("plugin:shell|execute", "prepare_render_bundle") or a whole plugin ("plugin:fs").
  // Targets naming the same lane share its thread and never run at the same time. Without a main
  // loop to answer on (set_main_loop_post), every command runs where it is dispatched.
  void run_on_lane(const std::string& target, const std::string& lane);
  void set_main_loop_post(MainLoopPost post) { post_ = std::move(post); }

  // Main thread. Never throws; every call gets one reply.
  Reply handle(const Invocation& call) const noexcept;

  // Main thread. `done` receives the one reply on the main thread: at once, or once the command's
  // lane has run it.
  void dispatch(Invocation call, std::function<void(Reply)> done) const;

  // Whether a call could run, decided from its name, window and origin alone, so that a refused
  // call is answered before its body is read. `handle` checks the same again.
  Result<void> admit(const std::string& command, const std::string& window, const std::string& origin) const noexcept;

  // Plugin names in registration order.
  std::vector<std::string> plugin_names() const;
  // Page scripts of the plugins, in registration order, for every window.
  std::vector<std::string> page_scripts() const;
  // The exit notice, in registration order, each hook on its plugin's lane; a failing hook does not
  // stop the others. Then the lanes run what they still hold and end.
  void notify_exit() noexcept;

 private:
  Reply handle_plugin(const Invocation& call) const;
  // The plugin command a call names, once its window may call it; the refusal otherwise.
  Result<const PluginHandler*> find_plugin_command(const Invocation& call) const;

  std::map<std::string, AppCommand> commands_;
  std::vector<Plugin> plugins_;
  std::set<std::string> placeholders_;
  WorkLane* lane_of(const std::string& command) const;

  GrantCheck grant_check_;
  OriginCheck origin_check_;
  MainLoopPost post_;
  std::map<std::string, std::unique_ptr<WorkLane>> lanes_;  // by lane name
  std::map<std::string, WorkLane*> lane_targets_;           // command or "plugin:<name>" → its lane
};

}  // namespace vellorand::ipc
