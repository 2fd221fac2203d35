// Application information for pages.
#include "configuration/app_config.hpp"
#include "src/lib/ipc/json_read.hpp"
#include "src/lib/plugins/plugins.hpp"

#include <atomic>

namespace vellorand::plugins {
using ipc::Args;
using ipc::Invocation;
using ipc::Reply;

Plugin make_app_plugin(AppHandle&) {
  const auto& config = config::app_config();
  Plugin plugin;
  plugin.name = "app";
  auto constant = [](ipc::Json value) {
    return [value](const Invocation&) -> Result<Reply> { return Reply::value(value); };
  };
  plugin.commands["version"] = constant(config.package.version);
  plugin.commands["name"] = constant(config.package.name);
  plugin.commands["identifier"] = constant(config.identifier);
  plugin.commands["bundle_type"] = constant(nullptr);  // not running from an installer package format we know
  plugin.commands["supports_multiple_windows"] = constant(true);
  plugin.commands["host_version"] = constant(config.version);
  // Desktop Linux raises none of the app-level events these listeners are for; they are accepted and idle.
  auto ids = std::make_shared<std::atomic<std::int64_t>>(0);
  plugin.commands["register_listener"] = [ids](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto event = args.string("event");
    if (!event) return event.error();
    return Reply::value(++*ids);
  };
  plugin.commands["remove_listener"] = [](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto event = args.string("event");
    if (!event) return event.error();
    return Reply::value(nullptr);
  };
  return plugin;
}

}  // namespace vellorand::plugins
