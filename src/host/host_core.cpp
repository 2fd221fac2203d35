/*
 * Builds the dispatcher that runs the pages' commands, and ends the process once the event loop
 * has stopped. The constructor registers plugins and commands, installs the grant and origin
 * checks, and assigns file and process work to named lanes. Exit and restart requests only set a
 * member and call quit_; finish() acts on them after the loop.
 */
#include "src/host/host_core.hpp"

#include "configuration/app_config.hpp"
#include "configuration/grants.hpp"
#include "src/app_commands/app_commands.hpp"
#include "src/host/main_loop.hpp"
#include "src/lib/paths.hpp"
#include "src/lib/plugins/plugins.hpp"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <cstring>

namespace vellorand::host {

HostCore::HostCore(AppHandle& app, std::function<void()> quit, WindowingPlugins windowing, std::string own_origin,
                   std::optional<plugins::UpdaterSettings> updater)
    : app_(app), quit_(std::move(quit)) {
  std::error_code ec;
  executable_ = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  // If the link cannot be read, its own path is kept, which execv can still follow.
  if (ec) executable_ = "/proc/self/exe";
  // The framework's built-in services.
  dispatcher_.add_plugin(plugins::make_path_plugin(app));
  dispatcher_.add_plugin(plugins::make_app_plugin(app));
  dispatcher_.add_plugin(plugins::make_event_plugin(app));
  dispatcher_.add_plugin(plugins::make_resources_plugin());  // closes the fs plugin's handles
  // Moves the plugin out of windowing, which is the constructor's own copy.
  auto add_or_placeholder = [this](std::optional<Plugin>& plugin, const char* name) {
    if (plugin)
      dispatcher_.add_plugin(std::move(*plugin));
    else
      dispatcher_.add_placeholder_plugin(name);
  };
  add_or_placeholder(windowing.window, "window");
  add_or_placeholder(windowing.webview, "webview");

  // The host plugins, in this order.
  dispatcher_.add_plugin(plugins::make_fs_plugin(app));
  dispatcher_.add_plugin(plugins::make_shell_plugin(app));
  add_or_placeholder(windowing.dialog, "dialog");
  dispatcher_.add_plugin(plugins::make_updater_plugin(
      app, updater ? std::move(*updater) : plugins::default_updater_settings(app.paths())));
  dispatcher_.add_plugin(plugins::make_process_plugin(plugins::ProcessControl{[this](int code) {
                                                                                // Stored before quitting, since finish() reads it
                                                                                // after the loop ends.
                                                                                exit_code_ = code;
                                                                                quit_();
                                                                              },
                                                                              [this] {
                                                                                restart_requested_ = true;
                                                                                quit_();
                                                                              }}));
  dispatcher_.add_plugin(plugins::make_store_plugin(app));

  // The one managed recording state, then the dispatcher with its checks.
  record_state_ = std::make_unique<screen_record::ScreenRecordState>();
  // The commands get a reference to the state. It is declared before dispatcher_, so it is
  // destroyed after it.
  register_app_commands(dispatcher_, app, *record_state_);
  dispatcher_.set_grant_check(
      [](const ipc::Invocation& call) { return config::check_command(call.window, call.command); });
  // The origin is captured by copy, because the check outlives the constructor's parameter.
  dispatcher_.set_origin_check([own_origin](const std::string& origin) { return origin == own_origin; });

  // File and process work runs off the main loop, so the windows keep drawing while it runs.
  // The fs plugin and the resources plugin (which closes fs handles) share their state and a lane.
  dispatcher_.run_on_lane("plugin:fs", "files");
  dispatcher_.run_on_lane("plugin:resources", "files");
  dispatcher_.run_on_lane("plugin:store", "store");
  // Only execute is moved to this lane, not the whole shell plugin.
  dispatcher_.run_on_lane("plugin:shell|execute", "programs");  // the shell's state has its own lock
  for (const char* command : {"prepare_render_bundle", "stage_export_assets", "cleanup_export_assets"})
    dispatcher_.run_on_lane(command, "export");
  dispatcher_.set_main_loop_post(post_to_main);

  for (const auto& pattern : config::app_config().asset_protocol_scope)
    asset_scope_.push_back(resolve_path_variables(pattern, app.paths()));
}

int HostCore::finish() {
  // The hooks must run before execv, which on success replaces the process without running
  // destructors or exit handlers.
  dispatcher_.notify_exit();
  if (restart_requested_) {
    // Buffered output would be lost for the same reason.
    std::fflush(nullptr);
    std::string name = "vellorand";
    std::vector<char*> argv = {name.data()};
    // argv only points into name and restart_arguments_, which both stay alive until execv; the
    // null after them ends the list.
    for (auto& argument : restart_arguments_) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(executable_.c_str(), argv.data());
    // Reached only when execv fails, as it does not return otherwise.
    std::fprintf(stderr, "restart failed: %s\n", std::strerror(errno));
    return 1;
  }
  return exit_code_;
}

}  // namespace vellorand::host
