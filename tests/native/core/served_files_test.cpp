// The two loopback HTTP servers of project files, over real connections: the test host (its own
// process) and the desktop app's media server (in this process, on this thread's main loop).
#include "src/host/desktop/loopback_asset_server.hpp"
#include "src/lib/url.hpp"
#include "tests/native/core/asset_rule_cases.hpp"
#include "tests/native/core/devhost_client.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace vellorand {
namespace {

using namespace vellorand::testing_support;
namespace fs = std::filesystem;

constexpr int kConnections = 2000;
constexpr int kDescriptorSlack = 10;

// Runs `client` on its own thread while this thread's main loop serves its requests.
void serve_while(const std::function<void()>& client) {
  std::atomic<bool> done = false;
  std::thread thread([&] {
    client();
    done = true;
    g_main_context_wakeup(nullptr);
  });
  while (!done) g_main_context_iteration(nullptr, TRUE);
  thread.join();
}

// Iterates the main loop until `settled` holds; false when it has not after 20 s.
bool serve_until(const std::function<bool()>& settled) {
  gint64 deadline = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
  guint tick = g_timeout_add(
      10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (!settled() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(tick);
  return settled();
}

// Project files as every server sees them: the scope is $APPDATA/projects/**.
struct ProjectFiles {
  ProjectFiles() {
    write_file(clip(), kRuleFile);
    write_file(data.path() / "outside.bin", kRuleFile);
    fs::create_directories(data.path() / "projects/p/assets/folder.bin");
  }
  fs::path clip() const { return data.path() / "projects/p/assets/clip.bin"; }
  std::string encoded(AssetRuleCase::Target target) const {
    using T = AssetRuleCase::Target;
    fs::path path = target == T::clip            ? clip()
                    : target == T::outside_scope ? data.path() / "outside.bin"
                    : target == T::missing       ? data.path() / "projects/p/assets/none.bin"
                                                 : data.path() / "projects/p/assets/folder.bin";
    return percent_encode_component(path.string());
  }
  std::vector<std::string> scope() const { return {(data.path() / "projects/**").string()}; }
  TempDir data;
};

void expect_case(const AssetRuleCase& c, const HttpResponse& r) {
  EXPECT_EQ(r.status, c.status);
  if (c.body) EXPECT_EQ(r.body, *c.body);
  for (const auto& piece : c.body_contains) EXPECT_NE(r.body.find(piece), std::string::npos) << r.body;
  if (c.content_range)
    EXPECT_EQ(r.headers.count("content-range") ? r.headers.at("content-range") : "", *c.content_range);
}

HttpResponse ask(int port, const std::string& target, const AssetRuleCase& c) {
  std::string head = c.method + " " + target + " HTTP/1.1\r\n";
  if (c.range) head += "Range: " + *c.range + "\r\n";
  return http_request(port, head + "\r\n");
}

int port_of(const std::string& base) {
  auto colon = base.rfind(':');
  return std::stoi(base.substr(colon + 1));
}

TEST(ServedFiles, TheTestHostAndTheMediaServerApplyTheSameRules) {
  ProjectFiles files;
  DevHost host(files.data.path());
  auto media = host::LoopbackAssetServer::start(files.scope(), "vellorand://localhost");
  ASSERT_TRUE(media) << media.error().text;
  const std::string& base = media.value()->base();
  std::string token_path = base.substr(base.find('/', std::string("http://").size()));

  for (const auto& c : asset_rule_cases()) {
    SCOPED_TRACE(c.what);
    {
      SCOPED_TRACE("test host");
      expect_case(c, ask(host.port(), "/asset/" + files.encoded(c.target), c));
    }
    SCOPED_TRACE("media server");
    HttpResponse answer;
    serve_while(
        [&] { answer = ask(port_of(base.substr(0, base.find('/', 7))), token_path + files.encoded(c.target), c); });
    expect_case(c, answer);
  }
}

// Each connection is kept alive by the server, used once and closed by the client; the server must
// let go of it (it used to stay in CLOSE_WAIT, one descriptor each, until the server stopped).
TEST(ServedFiles, ConnectionsTheClientClosedAreClosed) {
  ProjectFiles files;
  {
    SCOPED_TRACE("test host");
    DevHost host(files.data.path());
    int before = host.descriptor_count();
    for (int i = 0; i < kConnections; ++i)
      ASSERT_EQ(http_request(host.port(),
                             "GET /asset/" + files.encoded(AssetRuleCase::Target::clip) + " HTTP/1.1\r\n\r\n", true)
                    .status,
                200);
    gint64 deadline = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
    while (host.descriptor_count() > before + kDescriptorSlack && g_get_monotonic_time() < deadline) g_usleep(10'000);
    EXPECT_LE(host.descriptor_count(), before + kDescriptorSlack);
  }
  SCOPED_TRACE("media server");
  auto media = host::LoopbackAssetServer::start(files.scope(), "vellorand://localhost");
  ASSERT_TRUE(media) << media.error().text;
  const std::string& base = media.value()->base();
  std::string target = base.substr(base.find('/', 7)) + files.encoded(AssetRuleCase::Target::clip);
  int port = port_of(base.substr(0, base.find('/', 7)));
  int before = descriptor_count("self");
  int ok = 0;
  serve_while([&] {
    for (int i = 0; i < kConnections; ++i)
      ok += http_request(port, "GET " + target + " HTTP/1.1\r\n\r\n", true).status == 200;
  });
  EXPECT_EQ(ok, kConnections);
  EXPECT_TRUE(serve_until([&] { return descriptor_count("self") <= before + kDescriptorSlack; }))
      << descriptor_count("self") - before << " descriptors more than before";
}

}  // namespace
}  // namespace vellorand
