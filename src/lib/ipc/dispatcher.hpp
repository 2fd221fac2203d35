#pragma once
// The one entry point for page calls: the application's own commands by name, plugin commands
// ("plugin:<name>|<command>") behind the grant check, and exactly one reply for every call.
#include "src/lib/ipc/invocation.hpp"
#include "src/lib/plugins/plugin.hpp"
#include "src/lib/result.hpp"

#include <functional>
#include <map>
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

class Dispatcher {
 public:
  // Set-up; main thread, before the first call.
  void add_command(std::string name, AppCommand command);
  void add_plugin(Plugin plugin);
  // A plugin that is registered in its place but not written yet: its commands answer "not implemented".
  void add_placeholder_plugin(std::string name);
  void set_grant_check(GrantCheck check) { grant_check_ = std::move(check); }
  void set_origin_check(OriginCheck check) { origin_check_ = std::move(check); }

  // Main thread. Never throws; every call gets one reply.
  Reply handle(const Invocation& call) const noexcept;

  // Plugin names in registration order.
  std::vector<std::string> plugin_names() const;
  // Page scripts of the plugins, in registration order, for every window.
  std::vector<std::string> page_scripts() const;
  // The exit notice, in registration order; a failing hook does not stop the others.
  void notify_exit() noexcept;

 private:
  Reply handle_plugin(const Invocation& call) const;

  std::map<std::string, AppCommand> commands_;
  std::vector<Plugin> plugins_;
  std::set<std::string> placeholders_;
  GrantCheck grant_check_;
  OriginCheck origin_check_;
};

}  // namespace vellorand::ipc
