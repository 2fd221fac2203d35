// Ending or restarting the application on a page's request.
#include "src/lib/ipc/json_read.hpp"
#include "src/lib/plugins/plugins.hpp"

#include <climits>

namespace vellorand::plugins {
using ipc::Args;
using ipc::Invocation;
using ipc::Reply;

// Each handler keeps its own copy of its callback, so `control` need not outlive this call.
Plugin make_process_plugin(ProcessControl control) {
  Plugin plugin;
  plugin.name = "process";
  plugin.commands["exit"] = [exit = control.exit](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto code = args.optional_integer("code");
    if (!code) return code.error();
    std::int64_t c = code->value_or(0);
    // Checked while still 64 bits wide, because the cast to int would change a value out of range.
    // A missing code counts as 0.
    if (c < INT_MIN || c > INT_MAX) return args.invalid("code", "exit code out of range");
    // Calling an empty std::function would throw, so an unset callback is skipped.
    if (exit) exit(static_cast<int>(c));
    return Reply::value(nullptr);
  };
  plugin.commands["restart"] = [restart = control.restart](const Invocation&) -> Result<Reply> {
    if (restart) restart();
    return Reply::value(nullptr);
  };
  return plugin;
}

}  // namespace vellorand::plugins
