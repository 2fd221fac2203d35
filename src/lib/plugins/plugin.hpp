#pragma once
// A host plugin: named commands reached as "plugin:<name>|<command>", a page script, an exit hook.
#include "src/lib/ipc/invocation.hpp"
#include "src/lib/result.hpp"

#include <functional>
#include <map>
#include <string>

namespace vellorand {

// Runs on the main thread; answers one value, raw bytes, or an error text.
using PluginHandler = std::function<Result<ipc::Reply>(const ipc::Invocation&)>;

struct Plugin {
  std::string name;                               // "fs", "shell", "dialog", "updater", "process", "store", …
  std::map<std::string, PluginHandler> commands;  // "read_file" → handler
  std::string page_script;                        // run in every window before the page's own scripts
  std::function<void()> on_exit;                  // exit notice, when the event loop has ended
};

}  // namespace vellorand
