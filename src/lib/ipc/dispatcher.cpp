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

void Dispatcher::add_command(std::string name, AppCommand command) { commands_[std::move(name)] = std::move(command); }

void Dispatcher::add_plugin(Plugin plugin) {
  placeholders_.erase(plugin.name);
  plugins_.push_back(std::move(plugin));
}

void Dispatcher::add_placeholder_plugin(std::string name) {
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
    try {
      p.on_exit();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "exit hook of plugin %s failed: %s\n", p.name.c_str(), e.what());
    } catch (...) {
      std::fprintf(stderr, "exit hook of plugin %s failed\n", p.name.c_str());
    }
  }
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

Reply Dispatcher::handle_plugin(const Invocation& call) const {
  // "plugin:<plugin>|<command>"
  std::string_view rest = std::string_view(call.command).substr(kPluginPrefix.size());
  auto bar = rest.find('|');
  if (bar == std::string_view::npos) return Reply::rejected(texts::command_not_found(call.command));
  std::string plugin_name(rest.substr(0, bar));
  std::string command_name(rest.substr(bar + 1));

  // The grants decide first, so an ungranted command is refused whether or not it exists.
  if (grant_check_) {
    if (auto granted = grant_check_(call); !granted) return Reply::rejected(granted.error().text);
  }
  auto plugin = std::find_if(plugins_.begin(), plugins_.end(), [&](const Plugin& p) { return p.name == plugin_name; });
  if (plugin == plugins_.end()) return Reply::rejected(texts::command_not_found(call.command));
  if (placeholders_.count(plugin_name)) return Reply::rejected(texts::plugin_not_implemented(call.command));
  auto handler = plugin->commands.find(command_name);
  if (handler == plugin->commands.end() || !handler->second)
    return Reply::rejected(texts::command_not_found(call.command));
  return from_result(handler->second(call));
}

}  // namespace vellorand::ipc
