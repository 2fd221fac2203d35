// Events between pages: a page emits through the host to every window or to one window.
#include "src/lib/ipc/json_read.hpp"
#include "src/lib/plugins/plugins.hpp"

#include <atomic>
#include <cctype>
#include <memory>

namespace vellorand::plugins {
using ipc::Args;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

namespace {

// Event names: letters, digits, '-', '/', ':' and '_'.
Result<std::string> event_name(const Args& args) {
  auto name = args.string("event");
  if (!name) return name.error();
  bool ok = !name->empty();
  for (char c : *name)
    ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/' || c == ':' || c == '_');
  if (!ok) return Error{"invalid event name: " + *name};
  return name;
}

// A target is a window label, or {"kind": …, "label": …}.
Result<std::string> target_label(const Args& args) {
  auto target = args.required("target");
  if (!target) return target.error();
  if ((*target)->is_string()) return (*target)->get<std::string>();
  auto object = args.object("target");
  if (!object) return object.error();
  return object->string("label");
}

}  // namespace

Plugin make_event_plugin(AppHandle& app) {
  Plugin plugin;
  plugin.name = "event";
  auto ids = std::make_shared<std::atomic<std::int64_t>>(0);
  // Pages keep their own listener tables; the host only hands out ids and checks the names.
  plugin.commands["listen"] = [ids](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto name = event_name(args);
    if (!name) return name.error();
    return Reply::value(++*ids);
  };
  plugin.commands["unlisten"] = [](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto name = event_name(args);
    if (!name) return name.error();
    auto id = args.integer("eventId");
    if (!id) return id.error();
    return Reply::value(nullptr);
  };
  plugin.commands["emit"] = [&app](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto name = event_name(args);
    if (!name) return name.error();
    const Json* payload = args.find("payload");
    app.emit(*name, payload ? *payload : Json(nullptr));
    return Reply::value(nullptr);
  };
  plugin.commands["emit_to"] = [&app](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto label = target_label(args);
    if (!label) return label.error();
    auto name = event_name(args);
    if (!name) return name.error();
    const Json* payload = args.find("payload");
    app.emit_to(*label, *name, payload ? *payload : Json(nullptr));
    return Reply::value(nullptr);
  };
  return plugin;
}

}  // namespace vellorand::plugins
