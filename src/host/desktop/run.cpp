#include "src/host/desktop/run.hpp"

#include "src/host/desktop/app_fonts.hpp"
#include "src/host/desktop/desktop_app.hpp"
#include "src/host/desktop/windowing_plugins.hpp"
#include "src/lib/paths.hpp"
#include "src/lib/startup/context_thread.hpp"

#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace vellorand::host {

Result<AppContext> build_linked_context() {
  return AppContext{&config::app_config(), &assets::EmbeddedAssets::linked()};
}

int run(const ContextBuilder& build_context, RunOptions options) {
  DesktopApp app(resolve_app_paths(config::app_config().identifier));
  // Before GTK and the web processes load any font: they all draw with the application's fonts.
  use_app_fonts(app.paths().resource);
  HostCore core(
      app, [] { gtk_main_quit(); }, make_windowing_plugins(app), kAppOrigin);

  AppContext context = startup::build_on_context_thread<AppContext>(build_context);

  // The program has no options of its own: GTK sees no arguments.
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "error while running the application: cannot open the display\n");
    return 101;
  }
  app.attach(core, *context.assets);
  if (options.allow_automation) app.allow_automation();
  for (const auto& window : context.config->windows) {
    if (!window.create) continue;
    if (auto created = app.create_window(WindowOptions{window, false}); !created) {
      std::fprintf(stderr, "error while running the application: %s\n", created.error().text.c_str());
      return 101;
    }
  }
  // A termination request ends the loop like closing the last window, so the exit hooks still run.
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    g_unix_signal_add(
        signal,
        [](gpointer) -> gboolean {
          gtk_main_quit();
          return G_SOURCE_REMOVE;
        },
        nullptr);
  gtk_main();
  return core.finish();
}

}  // namespace vellorand::host
