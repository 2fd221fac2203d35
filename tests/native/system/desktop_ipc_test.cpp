// The bridge inside the desktop app: a page served by the app calls native commands through the
// ipc:// scheme (JSON and raw bytes) and receives native events.
#include <gtest/gtest.h>

#include "configuration/app_config.hpp"
#include "src/host/desktop/desktop_app.hpp"
#include "src/host/desktop/windowing_plugins.hpp"
#include "src/lib/paths.hpp"
#include "tests/native/system/page_script.hpp"

#include <filesystem>
#include <fstream>
#include <thread>

namespace vellorand::host {
namespace {

namespace fs = std::filesystem;

// The steps share one app, one page and one data folder, and later ones lean on earlier ones: the
// bytes.bin written through the fs plugin is read back and then serves as the refused asset.
TEST(DesktopBridge, PagesCallCommandsAndReceiveEvents) {
  if (!fs::exists(fs::path(VELLORAND_WEB_DIST) / "index.html"))
    GTEST_SKIP() << "the web application is not built (" << VELLORAND_WEB_DIST << "/index.html is missing)";
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no X display: run under xvfb-run";
  // mkdtemp replaces the X's in place, so from here on `pattern` holds the name of the created
  // folder.
  char pattern[] = "/tmp/vellorand-bridge-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  DesktopApp app(resolve_app_paths(config::app_config().identifier, fs::path(pattern)));
  HostCore core(
      app, [] {}, make_windowing_plugins(app), kAppOrigin);
  app.attach(core, assets::EmbeddedAssets::linked());
  auto options = WindowOptions{*config::app_config().window("main"), false};
  ASSERT_TRUE(app.create_window(options));

  PageRun run{app.find("main")->view, {}, false};
  ASSERT_TRUE(wait_for_load(run.view));

  // Shared tail of a script: the text put before it must declare `command` and `init`. The name is
  // encoded because it holds ':' and '|'; "plugin:app|version" travels as
  // "plugin%3Aapp%7Cversion".
  const std::string call = R"JS(
    const r = await fetch(window.__VELLORAND__.ipcBase + '/' + encodeURIComponent(command), init);
    return r.status + ' ' + r.headers.get('content-type') + ' ' + (await r.text());)JS";
  // `args` is pasted into a single-quoted JavaScript string, so it must not contain a single quote
  // or a backslash.
  auto json_call = [&](const std::string& command, const std::string& args) {
    return run_in_page(
        run, "const command = '" + command +
                 "'; const init = {method: 'POST', headers: {'Content-Type': 'application/json'}, body: '" + args +
                 "'};" + call);
  };
  EXPECT_EQ(run_in_page(run, "return window.__VELLORAND__.label + ' ' + window.__VELLORAND__.ipcBase;"),
            "main ipc://localhost");
  // The body is JSON, so a string result keeps its quotes.
  EXPECT_EQ(json_call("plugin:app|version", "{}"), "200 application/json \"0.3.1\"");
  EXPECT_EQ(json_call("open_in_Finder", "{}"), "400 application/json \"Command open_in_Finder not found\"");

  // Raw bytes with the other arguments in the header, written by the fs plugin and read back.
  std::string file = std::string(pattern) + "/bytes.bin";
  // The body is taken up by the bytes, so the path travels as URI-encoded JSON in a header. The
  // values would expose a detour through text: 0 ends a C string, and 254 and 255 never occur in
  // UTF-8.
  std::string written = run_in_page(run,
                                    "const command = 'plugin:fs|write_file'; const init = {method: 'POST', headers: "
                                    "{'Content-Type': 'application/octet-stream', 'Vellorand-Invoke-Args': "
                                    "encodeURIComponent(JSON.stringify({path: '" +
                                        file + "'}))}, body: new Uint8Array([0, 1, 254, 255])};" + call);
  EXPECT_EQ(written, "200 application/json null");
  // Read as an ArrayBuffer, since text() would decode as UTF-8 and replace 254 and 255.
  std::string read = run_in_page(
      run,
      "const r = await fetch(window.__VELLORAND__.ipcBase + '/' + encodeURIComponent('plugin:fs|read_file'), "
      "{method: 'POST', headers: {'Content-Type': 'application/json'}, body: JSON.stringify({path: '" +
          file + "'})}); return r.status + ' ' + Array.from(new Uint8Array(await r.arrayBuffer())).join(',');");
  EXPECT_EQ(read, "200 0,1,254,255");

  // Project files come through the asset scheme, with ranges; files outside the projects are refused.
  std::string media = std::string(pattern) + "/projects/p/assets/a.mp4";
  fs::create_directories(fs::path(media).parent_path());
  { std::ofstream(media) << "abcdef"; }
  auto fetch_asset = [&](const std::string& path, const std::string& range) {
    return run_in_page(run, "const r = await fetch(window.__VELLORAND__.assetBase + encodeURIComponent('" + path +
                                "'), {headers: {Range: '" + range + "'}}); return r.status + ' ' + (await r.text());");
  };
  // Both ends of a byte range are inclusive: 0-1 of "abcdef" is "ab".
  EXPECT_EQ(fetch_asset(media, "bytes=0-1"), "206 ab");
  // This file exists, as the read above proved, so the 403 is about its place and not its absence.
  EXPECT_EQ(fetch_asset(file, "bytes=0-1"), "403 ");

  // A native event from another thread reaches the page's hook.
  run_in_page(run,
              "window.__VELLORAND__.dispatchEvent = (name, payload) => { window.__got = name + ' ' + "
              "JSON.stringify(payload); }; return '';");
  // The main thread sits in join() here, so emit must return without needing the main loop to
  // turn.
  std::thread([&app] { app.emit("screen-record:tick", nlohmann::ordered_json{{"elapsedMs", 1000}}); }).join();
  std::string got;
  auto deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  // Until the hook has run, the script returns "undefined", so it is asked again; each run_in_page
  // also iterates the main loop. After ten seconds the last answer goes to the check below.
  while (got.find("tick") == std::string::npos && g_get_monotonic_time() < deadline)
    got = run_in_page(run, "return String(window.__got);");
  EXPECT_EQ(got, "screen-record:tick {\"elapsedMs\":1000}");

  app.close_window("main");
  std::error_code ec;
  fs::remove_all(pattern, ec);
}

}  // namespace
}  // namespace vellorand::host
