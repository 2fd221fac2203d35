#pragma once
// Start-up of the desktop application.
#include "configuration/app_config.hpp"
#include "src/lib/assets/embedded_assets.hpp"
#include "src/lib/result.hpp"

#include <functional>

namespace vellorand::host {

// What the windows are made from: the compiled-in configuration and the embedded pages.
struct AppContext {
  const config::AppConfig* config = nullptr;
  const assets::EmbeddedAssets* assets = nullptr;
};

using ContextBuilder = std::function<Result<AppContext>()>;

// How this executable runs the app; the shipped app keeps the defaults.
struct RunOptions {
  bool allow_automation = false;  // the test build: WebKitWebDriver may drive the windows
};

// The configuration and the table linked into this executable.
Result<AppContext> build_linked_context();

// Registers the plugins, the recording state and the dispatcher, builds the context on its own
// thread (a failure ends the process with status 101), then runs the GTK event loop until the last
// window closes or a page ends the application. Main thread; returns the exit status, or starts the
// application again when a restart was asked for.
int run(const ContextBuilder& build_context, RunOptions options = {});

}  // namespace vellorand::host
