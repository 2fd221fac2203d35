/*
 * Routes page calls to application commands or plugin handlers and turns each outcome into a
 * Reply. Set-up fills the command map, the plugin list and the lane tables, which calls then only
 * read. dispatch decides whether a call runs on the spot or on a work lane; both ways end in
 * handle, which checks the origin before it looks anything up. admit and handle share
 * find_plugin_command, so grants and lookup follow the same rules in both.
 */
#include "src/lib/ipc/dispatcher.hpp"

#include "src/lib/texts.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace vellorand::ipc {
namespace {

constexpr std::string_view kPluginPrefix = "plugin:";

Reply from_result(Result<Reply> result) {
  if (result) return std::move(result).value();
  return Reply::rejected(result.error().text);
}

}  // namespace

// Adding a name a second time replaces the earlier command.
void Dispatcher::add_command(std::string name, AppCommand command) { commands_[std::move(name)] = std::move(command); }

void Dispatcher::add_plugin(Plugin plugin) {
  placeholders_.erase(plugin.name);
  plugins_.push_back(std::move(plugin));
}

void Dispatcher::add_placeholder_plugin(std::string name) {
  // The set takes its copy first, because the next line moves the name away.
  placeholders_.insert(name);
  plugins_.push_back(Plugin{std::move(name), {}, {}, {}});
}

std::vector<std::string> Dispatcher::plugin_names() const {
  std::vector<std::string> names;
  for (const auto& p : plugins_) names.push_back(p.name);
  return names;
}

std::vector<std::string> Dispatcher::page_scripts() const {
  std::vector<std::string> scripts;
  for (const auto& p : plugins_)
    if (!p.page_script.empty()) scripts.push_back(p.page_script);
  return scripts;
}

void Dispatcher::notify_exit() noexcept {
  for (auto& p : plugins_) {
    if (!p.on_exit) continue;
    // Exceptions stop inside the hook so that the loop reaches the next plugin; notify_exit is
    // noexcept, so one that escaped it would terminate the process.
    auto hook = [&p] {
      try {
        p.on_exit();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "exit hook of plugin %s failed: %s\n", p.name.c_str(), e.what());
      } catch (...) {
        std::fprintf(stderr, "exit hook of plugin %s failed\n", p.name.c_str());
      }
    };
    // The key has the form "plugin:fs", so a lane given to a single command of the plugin is not
    // found here and the hook runs on the calling thread.
    auto lane = lane_targets_.find(std::string(kPluginPrefix) + p.name);
    if (lane != lane_targets_.end())
      lane->second->run_and_wait(hook);  // after the plugin's queued commands, never beside them
    else
      hook();
  }
  // These are bare pointers to the lanes that lanes_ owns, so they go before their targets do.
  lane_targets_.clear();
  lanes_.clear();  // each lane finishes what it holds; their answers are no longer delivered
}

void Dispatcher::run_on_lane(const std::string& target, const std::string& lane) {
  // The first target to name a lane creates it; later ones find it in the map. The pointer kept
  // below stays valid as the map grows, since the lane itself lives on the heap.
  auto& owned = lanes_[lane];
  if (!owned) owned = std::make_unique<WorkLane>();
  lane_targets_[target] = owned.get();
}

WorkLane* Dispatcher::lane_of(const std::string& command) const {
  if (lane_targets_.empty()) return nullptr;
  // A command's own entry wins over its plugin's: "plugin:shell|execute" is looked up whole, then
  // as "plugin:shell".
  if (auto exact = lane_targets_.find(command); exact != lane_targets_.end()) return exact->second;
  if (!command.starts_with(kPluginPrefix)) return nullptr;
  auto plugin = lane_targets_.find(command.substr(0, command.find('|')));
  return plugin == lane_targets_.end() ? nullptr : plugin->second;
}

void Dispatcher::dispatch(Invocation call, std::function<void(Reply)> done) const {
  // Without post_ a reply could not get back to the main loop, so no lane is looked up.
  WorkLane* lane = post_ ? lane_of(call.command) : nullptr;
  // Refusals need no lane: a call that cannot run is answered at once.
  if (!lane || !admit(call.command, call.window, call.origin)) return done(handle(call));
  // handle repeats the checks on the lane's thread, so the origin and grant callbacks are called
  // from there as well. The task holds a plain `this`: the dispatcher must outlive it.
  lane->post([this, call = std::move(call), done = std::move(done)]() mutable {
    // std::function needs a copyable callable; through the shared pointer, copies of the posted
    // task share one reply instead of copying its body.
    auto reply = std::make_shared<Reply>(handle(call));
    post_([reply, done = std::move(done)] { done(std::move(*reply)); });
  });
}

Reply Dispatcher::handle(const Invocation& call) const noexcept {
  try {
    // Only pages the application serves itself may reach any command.
    if (origin_check_ && !origin_check_(call.origin))
      return Reply::rejected(texts::origin_not_allowed(call.command, call.origin));
    if (call.command.starts_with(kPluginPrefix)) return handle_plugin(call);
    auto command = commands_.find(call.command);
    if (command == commands_.end()) return Reply::rejected(texts::command_not_found(call.command));
    return from_result(command->second(call));
  } catch (const std::exception& e) {
    return Reply::rejected(texts::internal_error(call.command, e.what()));
  } catch (...) {
    return Reply::rejected(texts::internal_error(call.command, "unknown exception"));
  }
}

Result<void> Dispatcher::admit(const std::string& command, const std::string& window,
                               const std::string& origin) const noexcept {
  try {
    // The payload stays at its default, so a grant check called from here sees no arguments.
    Invocation call;
    call.command = command;
    call.window = window;
    call.origin = origin;
    if (origin_check_ && !origin_check_(call.origin)) return err(texts::origin_not_allowed(call.command, call.origin));
    if (!call.command.starts_with(kPluginPrefix)) {
      if (!commands_.count(call.command)) return err(texts::command_not_found(call.command));
      return {};
    }
    auto handler = find_plugin_command(call);
    if (!handler) return handler.error();
    return {};
  } catch (const std::exception& e) {
    return err(texts::internal_error(command, e.what()));
  }
}

Result<const PluginHandler*> Dispatcher::find_plugin_command(const Invocation& call) const {
  // "plugin:<plugin>|<command>"
  std::string_view rest = std::string_view(call.command).substr(kPluginPrefix.size());
  // The first bar splits the name: "plugin:fs|read_file" gives "fs" and "read_file".
  auto bar = rest.find('|');
  if (bar == std::string_view::npos) return err(texts::command_not_found(call.command));
  std::string plugin_name(rest.substr(0, bar));
  std::string command_name(rest.substr(bar + 1));

  // The grants decide first, so an ungranted command is refused whether or not it exists.
  if (grant_check_) {
    if (auto granted = grant_check_(call); !granted) return granted.error();
  }
  auto plugin = std::find_if(plugins_.begin(), plugins_.end(), [&](const Plugin& p) { return p.name == plugin_name; });
  if (plugin == plugins_.end()) return err(texts::command_not_found(call.command));
  if (placeholders_.count(plugin_name)) return err(texts::plugin_not_implemented(call.command));
  auto handler = plugin->commands.find(command_name);
  // An entry with an empty function counts as not found, since calling it would throw.
  if (handler == plugin->commands.end() || !handler->second) return err(texts::command_not_found(call.command));
  // Points into plugins_, so use it before that list changes.
  return &handler->second;
}

Reply Dispatcher::handle_plugin(const Invocation& call) const {
  auto handler = find_plugin_command(call);
  if (!handler) return Reply::rejected(handler.error().text);
  return from_result((**handler)(call));
}

}  // namespace vellorand::ipc
