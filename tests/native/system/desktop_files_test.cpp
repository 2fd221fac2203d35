// Files the desktop app hands to its pages, fetched by a page of the app: the asset scheme answers
// the same table of requests as the other servers of project files, a missing app file is missing,
// and a file that shrinks while it is answered never takes the app down.
#include <gtest/gtest.h>
#include <sys/inotify.h>

#include "configuration/app_config.hpp"
#include "src/host/desktop/desktop_app.hpp"
#include "src/host/desktop/windowing_plugins.hpp"
#include "src/lib/paths.hpp"
#include "src/lib/unique_fd.hpp"
#include "src/lib/url.hpp"
#include "tests/native/core/asset_rule_cases.hpp"
#include "tests/native/system/page_script.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace vellorand::host {
namespace {

namespace fs = std::filesystem;
using namespace vellorand::testing_support;

class DesktopFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(VELLORAND_WEB_DIST) / "index.html"))
      GTEST_SKIP() << "the web application is not built (" << VELLORAND_WEB_DIST << "/index.html is missing)";
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no X display: run under xvfb-run";
    char pattern[] = "/tmp/vellorand-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    data_ = pattern;
    app_ = std::make_unique<DesktopApp>(resolve_app_paths(config::app_config().identifier, data_));
    core_ = std::make_unique<HostCore>(
        *app_, [] {}, make_windowing_plugins(*app_), kAppOrigin);
    app_->attach(*core_, assets::EmbeddedAssets::linked());
    ASSERT_TRUE(app_->create_window(WindowOptions{*config::app_config().window("main"), false}));
    run_.view = app_->find("main")->view;
    ASSERT_TRUE(wait_for_load(run_.view));
  }
  void TearDown() override {
    if (app_ && app_->find("main")) app_->close_window("main");
    std::error_code ec;
    if (!data_.empty()) fs::remove_all(data_, ec);
  }
  // The page's fetch of `url`: {status, range (the Content-Range header), body}.
  nlohmann::json fetch(const std::string& url, const std::string& method = "GET",
                       const std::optional<std::string>& range = std::nullopt) {
    nlohmann::json init = {{"method", method}};
    if (range) init["headers"] = {{"Range", *range}};
    std::string out = run_in_page(run_, "const r = await fetch(" + nlohmann::json(url).dump() + ", " + init.dump() +
                                            "); const body = await r.text(); return JSON.stringify({status: "
                                            "r.status, range: r.headers.get('content-range'), body});");
    return nlohmann::json::parse(out, nullptr, false);
  }
  std::string asset_url(const fs::path& path) const {
    return std::string(kAssetScheme) + "://localhost/" + percent_encode_component(path.string());
  }

  fs::path data_;
  std::unique_ptr<DesktopApp> app_;
  std::unique_ptr<HostCore> core_;
  PageRun run_;
};

TEST_F(DesktopFilesTest, TheAssetSchemeAppliesTheRulesOfEveryFileServer) {
  fs::path clip = data_ / "projects/p/assets/clip.bin";
  fs::create_directories(clip.parent_path() / "folder.bin");
  std::ofstream(clip) << kRuleFile;
  std::ofstream(data_ / "outside.bin") << kRuleFile;
  for (const auto& c : asset_rule_cases()) {
    SCOPED_TRACE(c.what);
    using T = AssetRuleCase::Target;
    fs::path target = c.target == T::clip            ? clip
                      : c.target == T::outside_scope ? data_ / "outside.bin"
                      : c.target == T::missing       ? clip.parent_path() / "none.bin"
                                                     : clip.parent_path() / "folder.bin";
    auto answer = fetch(asset_url(target), c.method, c.range);
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(answer["status"], c.status);
    std::string body = answer["body"];
    if (c.body) EXPECT_EQ(body, *c.body);
    for (const auto& piece : c.body_contains) EXPECT_NE(body.find(piece), std::string::npos) << body;
    if (c.content_range) EXPECT_EQ(answer["range"], *c.content_range);
  }
}

TEST_F(DesktopFilesTest, AMissingAppFileIsNotAnsweredWithThePage) {
  auto missing = fetch("/lottie/does-not-exist.json");
  EXPECT_EQ(missing["status"], 404);
  EXPECT_EQ(missing["body"], "");
  auto route = fetch("/projects");
  EXPECT_EQ(route["status"], 200);
  EXPECT_NE(route["body"].get<std::string>().find("<html"), std::string::npos);
}

// The file is cut short as soon as the scheme has answered (it closes the file once it has its
// view of it), while the app still hands the body over: the page gets a whole-length answer (zeros
// past the cut) and the app keeps answering.
TEST_F(DesktopFilesTest, AFileTruncatedWhileItIsServedDoesNotCrashTheApp) {
  fs::path big = data_ / "projects/p/assets/big.mp4";
  fs::create_directories(big.parent_path());
  std::ofstream(big) << "ftyp";
  const uintmax_t size = 64u << 20;
  fs::resize_file(big, size);
  UniqueFd watch(inotify_init1(IN_CLOEXEC));
  ASSERT_TRUE(watch);
  ASSERT_GE(inotify_add_watch(watch.get(), big.c_str(), IN_CLOSE_NOWRITE), 0);
  std::thread cutter([&] {
    alignas(inotify_event) char events[4096];
    if (read(watch.get(), events, sizeof events) > 0) fs::resize_file(big, 4096);
  });
  std::string got = run_in_page(run_, "const r = await fetch(" + nlohmann::json(asset_url(big)).dump() +
                                          "); let n = -1; try { n = (await r.arrayBuffer()).byteLength; } catch (e) "
                                          "{} return r.status + ' ' + n;");
  cutter.join();
  EXPECT_EQ(fs::file_size(big), 4096u);
  EXPECT_EQ(got, "200 " + std::to_string(size));
  auto after = fetch(asset_url(big));
  EXPECT_EQ(after["status"], 200);
  EXPECT_EQ(after["body"].get<std::string>().size(), 4096u);
}

}  // namespace
}  // namespace vellorand::host
