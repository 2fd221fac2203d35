// The desktop app's web views draw with the application's fonts: the font names of the text styles
// measure as their shipped look-alikes, and the generic families are the shipped faces.
#include <gtest/gtest.h>

#include "configuration/app_config.hpp"
#include "src/host/desktop/app_fonts.hpp"
#include "src/host/desktop/desktop_app.hpp"
#include "src/host/desktop/windowing_plugins.hpp"
#include "src/lib/paths.hpp"
#include "tests/native/system/page_script.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace vellorand::host {
namespace {

namespace fs = std::filesystem;

TEST(DesktopFonts, WebViewsDrawTheStylesFontNamesWithTheShippedFaces) {
  if (!fs::exists(fs::path(VELLORAND_WEB_DIST) / "index.html"))
    GTEST_SKIP() << "the web application is not built (" << VELLORAND_WEB_DIST << "/index.html is missing)";
  char pattern[] = "/tmp/vellorand-fonts-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  DesktopApp app(resolve_app_paths(config::app_config().identifier, fs::path(pattern)));
  ASSERT_TRUE(use_app_fonts(app.paths().resource)) << "the font folder is not built: run make build";
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no X display: run under xvfb-run";
  HostCore core(
      app, [] {}, make_windowing_plugins(app), kAppOrigin);
  app.attach(core, assets::EmbeddedAssets::linked());
  ASSERT_TRUE(app.create_window(WindowOptions{*config::app_config().window("main"), false}));
  PageRun run{app.find("main")->view, {}, false};
  ASSERT_TRUE(wait_for_load(run.view));

  // Widths of one heavy sample text in each family, measured by the web process.
  auto widths = nlohmann::json::parse(run_in_page(run, R"JS(
    const context = document.createElement('canvas').getContext('2d')
    const width = (family) => {
      context.font = `800 40px ${family}`
      return Math.round(context.measureText('Hamburgefonstiv Ag 0123').width * 10) / 10
    }
    const families = ['-apple-system', 'Inter', 'Futura', 'Jost', 'Cooper Black', 'Caprasimo', 'Menlo',
      '"DejaVu Sans Mono"', 'sans-serif', 'serif', '"Liberation Serif"', 'cursive', '"Permanent Marker"',
      'fantasy', 'Anton', 'Some Unknown Family']
    return JSON.stringify(Object.fromEntries(families.map((family) => [family, width(family)])))
  )JS"),
                                      nullptr, false);
  ASSERT_TRUE(widths.is_object()) << run.result;
  const std::pair<const char*, const char*> same[] = {
      {"-apple-system", "Inter"},          {"Futura", "Jost"},      {"Cooper Black", "Caprasimo"},
      {"Menlo", "\"DejaVu Sans Mono\""},   {"sans-serif", "Inter"}, {"serif", "\"Liberation Serif\""},
      {"cursive", "\"Permanent Marker\""}, {"fantasy", "Anton"},    {"Some Unknown Family", "Inter"},
  };
  for (const auto& [name, face] : same) EXPECT_EQ(widths[name], widths[face]) << name << " is not drawn with " << face;
  // The faces themselves differ, so equal widths above are not a coincidence of one fallback.
  EXPECT_NE(widths["Inter"], widths["Jost"]);
  EXPECT_NE(widths["Jost"], widths["Caprasimo"]);
  EXPECT_NE(widths["Inter"], widths["Anton"]);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace vellorand::host
