#pragma once
// What the desktop app and the test host share: the plugins in their fixed order, the recording
// state, the dispatcher with its grant and origin checks, and the exit and restart requests.
#include "src/lib/app_handle.hpp"
#include "src/lib/ipc/dispatcher.hpp"
#include "src/lib/plugins/plugin.hpp"
#include "src/lib/plugins/updater.hpp"
#include "src/screen_record/commands.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vellorand::host {

// Plugins that only the desktop app can provide (they need GTK); absent ones are placeholders.
struct WindowingPlugins {
  std::optional<Plugin> dialog;
  std::optional<Plugin> window;
  std::optional<Plugin> webview;
};

// Main thread.
class HostCore {
 public:
  // `app` must outlive the core. `quit` ends the event loop. `updater` replaces the compiled-in update
  // settings (the test host's update server); the desktop app never passes it.
  HostCore(AppHandle& app, std::function<void()> quit, WindowingPlugins windowing, std::string own_origin,
           std::optional<plugins::UpdaterSettings> updater = std::nullopt);

  ipc::Reply handle(const ipc::Invocation& call) const { return dispatcher_.handle(call); }
  // Main thread; `done` runs on the main thread once the command has run (see Dispatcher::dispatch).
  void dispatch(ipc::Invocation call, std::function<void(ipc::Reply)> done) const {
    dispatcher_.dispatch(std::move(call), std::move(done));
  }
  const ipc::Dispatcher& dispatcher() const { return dispatcher_; }

  // After the event loop has ended: the plugins' exit hooks, then a requested restart (never returns
  // then) or the exit status the page asked for.
  int finish();

  // The command line a restart runs again (the program itself, with these arguments).
  void set_restart_arguments(std::vector<std::string> arguments) { restart_arguments_ = std::move(arguments); }

  // Asset-protocol scope with the folder variables replaced.
  const std::vector<std::string>& asset_scope() const { return asset_scope_; }

 private:
  AppHandle& app_;
  std::function<void()> quit_;
  std::unique_ptr<screen_record::ScreenRecordState> record_state_;
  ipc::Dispatcher dispatcher_;
  std::vector<std::string> asset_scope_;
  std::vector<std::string> restart_arguments_;
  std::string executable_;  // as started: after an update /proc/self/exe names the replaced file
  int exit_code_ = 0;
  bool restart_requested_ = false;
};

}  // namespace vellorand::host
