// The IPC contract over HTTP against the real test host: commands, errors, events, pages, files.
#include "src/lib/url.hpp"
#include "tests/native/core/devhost_client.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <unistd.h>

namespace vellorand {
namespace {

using namespace vellorand::testing_support;
using Json = nlohmann::json;

// All tests of this suite share one host and one data directory, which saves a process start for
// each test. Files written by one test are still there for the next, so a test can't assume an
// empty directory, and none may stop or restart the host.
class DevHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new TempDir();
    host_ = new DevHost(data_->path());
  }
  static void TearDownTestSuite() {
    // The host goes first: its destructor waits for the process to end, so nothing is using the
    // directory when it is removed.
    delete host_;
    delete data_;
  }
  // Checks that the error came as JSON and returns the text inside. at() throws when the header is
  // missing, which fails the test as well.
  static std::string error_text(const HttpResponse& r) {
    EXPECT_EQ(r.status, 400) << r.body;
    EXPECT_EQ(r.headers.at("content-type"), "application/json");
    return Json::parse(r.body).get<std::string>();
  }
  static TempDir* data_;
  static DevHost* host_;
};
// Static members that aren't inline need a definition outside the class. They stay null until
// SetUpTestSuite runs.
TempDir* DevHostTest::data_ = nullptr;
DevHost* DevHostTest::host_ = nullptr;

TEST_F(DevHostTest, FirstLineNamesTheLoopbackPort) {
  // The port was read from this same line with stoi, which ignores whatever follows the digits.
  // Comparing the full line therefore also rules out trailing text.
  EXPECT_EQ(host_->first_line(), "listening on http://127.0.0.1:" + std::to_string(host_->port()));
}

TEST_F(DevHostTest, CommandErrorsReachThePageAsText) {
  // Arguments are read strictly: 30.5, -1 and "30" are all refused for fps, with no rounding or
  // conversion from text. 4294967296 is 2^32, one more than an unsigned 32-bit number can hold.
  // Most cases give just the start of the message, so the wording of the reason may change.
  struct Case {
    std::string command, body, expected_prefix;
  } cases[] = {
      {"open_in_Finder", "{}", "Command open_in_Finder not found"},
      {"screen_record_start", R"({"fps":30})",
       "invalid args `displayId` for command `screen_record_start`: command screen_record_start missing required key "
       "displayId"},
      {"screen_record_start", R"({"displayId":1,"fps":30.5})",
       "invalid args `fps` for command `screen_record_start`: "},
      {"screen_record_start", R"({"displayId":1,"fps":-1})", "invalid args `fps` for command `screen_record_start`: "},
      {"screen_record_start", R"({"displayId":1,"fps":"30"})",
       "invalid args `fps` for command `screen_record_start`: "},
      {"screen_record_start", R"({"displayId":4294967296,"fps":30})",
       "invalid args `displayId` for command `screen_record_start`: "},
      {"screen_record_start", R"({"displayId":1,"fps":30,"scaleFactor":1,"crop":"x"})",
       "invalid args `crop` for command `screen_record_start`: "},
      {"screen_record_start", "{not json", "invalid JSON arguments: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.body);
    std::string text = error_text(host_->invoke(c.command, c.body));
    EXPECT_EQ(text.rfind(c.expected_prefix, 0), 0u) << text;
  }
}

TEST_F(DevHostTest, ArgumentsThatPassTheReadersReachTheCommand) {
  // crop may be absent, null, an array of four numbers or an object, and 4294967295 is the largest
  // displayId that fits. error_text still expects status 400: the command itself is to fail here,
  // but not with a complaint about its arguments.
  for (const char* crop :
       {"", R"(,"crop":null)", R"(,"crop":[0,0,100,100])", R"(,"crop":{"x":0,"y":0,"width":100,"height":100})"}) {
    std::string body = std::string(R"({"displayId":4294967295,"fps":30,"scaleFactor":2)") + crop + "}";
    SCOPED_TRACE(body);
    std::string text = error_text(host_->invoke("screen_record_start", body));
    EXPECT_EQ(text.find("invalid args"), std::string::npos) << text;
  }
}

TEST_F(DevHostTest, BytesPayloadsAndHeaderArguments) {
  // A raw body holds no named values, so the first required key is reported along with the kind of
  // payload.
  auto bytes =
      host_->request("POST", "/ipc/screen_record_start", {{"Content-Type", "application/octet-stream"}}, "raw");
  EXPECT_EQ(
      error_text(bytes),
      "invalid args `displayId` for command `screen_record_start`: command screen_record_start expected a value for "
      "key displayId but the IPC call used a bytes payload");

  // A bytes call with its other arguments in the header, through a real plugin: write then read back.
  std::string path = (data_->path() / "bytes.bin").string();
  // The body is taken up by the file's bytes, so the path travels as percent-encoded JSON in a
  // header.
  std::string args = percent_encode_component(Json{{"path", path}}.dump());
  // The length is given because the first byte is zero, where a plain C string would end. \xfe and
  // \xff never occur in UTF-8, so an equal result shows that the bytes weren't treated as text on
  // the way.
  std::string content("\x00\x01\xfe\xff", 4);
  auto write = host_->request("POST", "/ipc/" + percent_encode_component("plugin:fs|write_file"),
                              {{"Content-Type", "application/octet-stream"}, {"Vellorand-Invoke-Args", args}}, content);
  EXPECT_EQ(write.status, 200) << write.body;
  auto read = host_->invoke(percent_encode_component("plugin:fs|read_file"), Json{{"path", path}}.dump());
  EXPECT_EQ(read.status, 200) << read.body;
  EXPECT_EQ(read.headers["content-type"], "application/octet-stream");
  EXPECT_EQ(read.body, content);
}

TEST_F(DevHostTest, OriginAndWindowChecks) {
  // The host's own origin includes the port, which differs from run to run, so it is built from
  // port().
  auto own = host_->invoke(percent_encode_component("plugin:app|version"), "{}",
                           {{"Origin", "http://127.0.0.1:" + std::to_string(host_->port())}});
  EXPECT_EQ(own.status, 200);
  // The answer is JSON, so the quotes belong to the body.
  EXPECT_EQ(own.body, "\"0.3.1\"");
  EXPECT_EQ(error_text(host_->invoke("vellorand_project_root", "{}", {{"Origin", "http://example.com"}})),
            "Command vellorand_project_root not allowed from origin http://example.com");
  // This is the command that succeeded above; only the window name differs, so the refusal comes
  // from that name.
  EXPECT_EQ(
      error_text(host_->invoke(percent_encode_component("plugin:app|version"), "{}", {{"Vellorand-Window", "other"}})),
      "Command plugin:app|version not allowed by ACL");
}

TEST_F(DevHostTest, EventsReachOnlyTheirWindowsStreams) {
  // Both streams must be open before the first event is sent, as the test counts on each of them
  // seeing the broadcast.
  int main_stream = host_->open_events("main");
  int controls_stream = host_->open_events("record-controls");
  auto sent = host_->invoke(percent_encode_component("plugin:event|emit_to"),
                            R"({"target":"record-controls","event":"screen-record:controls-stop","payload":{"n":1}})",
                            {{"Vellorand-Window", "main"}});
  EXPECT_EQ(sent.status, 200) << sent.body;
  // Goes to both windows and is sent after the targeted event, so it serves as an end marker.
  // Without a payload it arrives as "data: null".
  auto all =
      host_->invoke(percent_encode_component("plugin:event|emit"), R"({"event":"screen-record:region-close-all"})");
  EXPECT_EQ(all.status, 200) << all.body;

  std::string controls = read_until(controls_stream, "event: screen-record:region-close-all", 10000);
  EXPECT_NE(controls.find("event: screen-record:controls-stop\ndata: {\"n\":1}\n\n"), std::string::npos) << controls;
  EXPECT_NE(controls.find("event: screen-record:region-close-all\ndata: null\n\n"), std::string::npos) << controls;
  // Once the later broadcast has arrived here, a wrongly delivered controls-stop would already
  // stand before it in the text. Its absence is thus a real result and not just a matter of
  // reading too early.
  std::string main = read_until(main_stream, "event: screen-record:region-close-all", 10000);
  EXPECT_EQ(main.find("controls-stop"), std::string::npos) << main;
  EXPECT_NE(main.find("event: screen-record:region-close-all"), std::string::npos) << main;
  close(main_stream);
  close(controls_stream);
}

TEST_F(DevHostTest, AssetProtocolServesProjectFilesWithRanges) {
  auto video = data_->path() / "projects/p/assets/a.mp4";
  write_file(video, "abcdef");
  write_file(data_->path() / "outside.txt", "x");
  // Both ends of a range count, so 0-1 is two bytes of the six. Below, 6-7 starts right after the
  // last byte, index 5, and gets 416.
  auto part = host_->request("GET", "/asset/" + percent_encode_component(video.string()), {{"Range", "bytes=0-1"}});
  EXPECT_EQ(part.status, 206);
  EXPECT_EQ(part.body, "ab");
  EXPECT_EQ(part.headers["content-range"], "bytes 0-1/6");
  EXPECT_EQ(host_->request("GET", "/asset/" + percent_encode_component(video.string())).body, "abcdef");
  // The file exists in the data directory but not under projects, so 403 rather than 404 shows
  // that its location is what counts.
  EXPECT_EQ(
      host_->request("GET", "/asset/" + percent_encode_component((data_->path() / "outside.txt").string())).status,
      403);
  EXPECT_EQ(
      host_->request("GET", "/asset/" + percent_encode_component(video.string()), {{"Range", "bytes=6-7"}}).status,
      416);
}

TEST_F(DevHostTest, RoutesOfTheAppAnswerTheDocument) {
  auto root = host_->request("GET", "/");
  if (root.status == 404) GTEST_SKIP() << "the web application was not built before the host";
  EXPECT_EQ(root.status, 200);
  EXPECT_EQ(root.headers["content-type"], "text/html");
  auto route = host_->request("GET", "/projects?x=1");
  EXPECT_EQ(route.status, 200);
  // The path names a route inside the app, so the host answers with the same document as for "/",
  // query or not.
  EXPECT_EQ(route.body, root.body);
  // A missing file is missing, not the document.
  auto missing = host_->request("GET", "/lottie/does-not-exist.json");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "");
}

// Uses a host of its own, since restarting or ending the shared one would break the other tests.
TEST(DevHostLifecycle, RestartServesAgainOnTheSamePortAndExitEndsWithTheCode) {
  TempDir data;
  DevHost host(data.path());
  int port = host.port();
  // The answer to restart may be lost with the old process image; the host must answer again.
  host.invoke(percent_encode_component("plugin:process|restart"), "{}");
  HttpResponse again;
  // connect_loopback throws while nothing is listening, and then the loop sleeps 25 ms, at most
  // 200 * 25 ms = 5 seconds in all. An answer cut off before its head is complete has status 0 and
  // is tried again without a pause.
  for (int attempt = 0; attempt < 200 && again.status != 200; ++attempt) {
    try {
      again = host.invoke(percent_encode_component("plugin:app|version"), "{}");
    } catch (const std::exception&) {
      poll(nullptr, 0, 25);
    }
  }
  // invoke connects to the port read when the host first started, so this 200 was served on that
  // same port.
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(host.port(), port);

  host.invoke(percent_encode_component("plugin:process|exit"), R"({"code":3})");
  // wait_exit waits for the pid recorded at the spawn, so getting 3 also requires that the restart
  // kept the same process id.
  EXPECT_EQ(host.wait_exit(10000), 3);
}

}  // namespace
}  // namespace vellorand
