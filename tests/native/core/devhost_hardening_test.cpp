// Bad input sent to the real test host as a careless or hostile page would: each call is refused
// with its error text, memory stays bounded, and the host keeps answering.
#include "src/lib/assets/byte_ranges.hpp"
#include "src/lib/ipc/http_call.hpp"
#include "src/lib/url.hpp"
#include "tests/native/core/devhost_client.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace vellorand {
namespace {

using namespace vellorand::testing_support;
using Json = nlohmann::json;

// The most a test's attack may raise the host's peak memory. Without the limits these attacks took
// hundreds of megabytes to gigabytes.
constexpr long kMemoryBoundKb = 64 * 1024;

// Plugin command names contain ':' and '|', so they are percent-encoded to form one path segment.
std::string command_path(const std::string& command) { return "/ipc/" + percent_encode_component(command); }

// An error body is a JSON string, and parsing it strips the quotes and escapes. Any status but 400
// returns "" without parsing, so the caller's comparison fails too and a body that isn't JSON
// can't throw. The message is cut to 200 characters to keep large bodies out of the log.
std::string error_text(const HttpResponse& r) {
  EXPECT_EQ(r.status, 400) << r.body.substr(0, 200);
  if (r.status != 400) return "";
  return Json::parse(r.body).get<std::string>();
}

void expect_still_answering(const DevHost& host) {
  auto version = host.invoke(percent_encode_component("plugin:app|version"), "{}");
  EXPECT_EQ(version.status, 200) << "the host stopped answering";
}

// Every test gets a new host, so a peak reached in one test can't hide growth in the next. Members
// are destroyed in reverse order, so data_ must stay declared before host_: the host then ends
// before its directory goes.
class DevHostHardeningTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = std::make_unique<DevHost>(data_.path()); }
  // VmHWM is a high-water mark, so memory that was taken and freed again between the two readings
  // still counts.
  long peak_growth_kb(long before) const { return host_->memory_kb("VmHWM") - before; }
  TempDir data_;
  std::unique_ptr<DevHost> host_;
};

TEST_F(DevHostHardeningTest, DeepAndLongArgumentsAreRefused) {
  // The brackets are never all closed, so the text is also malformed; the expected error shows
  // that the depth limit is reached first.
  const std::string deep(100'000, '[');
  struct Case {
    std::string command, body, expected;
  } cases[] = {
      {"plugin:fs|exists", deep, "invalid JSON arguments: the value is nested more than 128 levels deep"},
      {"plugin:store|set", R"({"rid":1,"key":"k","value":)" + deep + "]}",
       "invalid JSON arguments: the value is nested more than 128 levels deep"},
      // One argument of 50,000 characters against the program scope's patterns.
      {"plugin:shell|execute",
       Json{{"program", "render-pnpm"},
            {"args",
             {"exec", "vellorand-render", "render", "web/render", "Vellorand", "/tmp/o.mp4",
              "--scale=" + std::string(50'000, '1') + "x"}}}
           .dump(),
       "arguments not allowed on the configured shell scope for program render-pnpm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(error_text(host_->invoke(percent_encode_component(c.command), c.body)), c.expected);
    expect_still_answering(*host_);
  }
  // Nesting below the limit still passes.
  std::string fine = std::string(100, '[') + std::string(100, ']');
  // 100 arrays inside the arguments object make 101 levels, against the limit of 128.
  EXPECT_EQ(
      host_->invoke(percent_encode_component("plugin:event|emit"), R"({"event":"x","payload":)" + fine + "}").status,
      200);
}

TEST_F(DevHostHardeningTest, BodiesAreRefusedBeforeTheyAreRead) {
  const long before = host_->memory_kb("VmHWM");
  // Each request announces 200 MB but sends none of it: the answer comes from the headers alone.
  auto announced = [&](const std::string& command, const std::string& type, const std::string& extra = "") {
    // send_raw is used because request would state the true length of the body. The calls below
    // announce the same size but get different errors, which fixes the order of the checks: the
    // command must exist, then the window must be allowed, and only then does the size count.
    return host_->send_raw("POST " + command_path(command) + " HTTP/1.1\r\nContent-Type: " + type +
                           "\r\nContent-Length: 200000000\r\n" + extra + "\r\n");
  };
  EXPECT_EQ(error_text(announced("no_such_command", "application/json")), "Command no_such_command not found");
  EXPECT_EQ(error_text(announced("plugin:fs|write_file", "application/octet-stream", "Vellorand-Window: other\r\n")),
            "Command plugin:fs|write_file not allowed by ACL");
  // The limit depends on the content type: 64 MiB (67,108,864 bytes) for raw bytes and 4 MiB for
  // JSON. The announced 200,000,000 bytes exceed both.
  EXPECT_EQ(error_text(announced("plugin:fs|write_file", "application/octet-stream")),
            "the arguments of command plugin:fs|write_file are larger than 64 MiB; send large files in pieces "
            "through a file handle");
  EXPECT_EQ(error_text(announced("plugin:fs|exists", "application/json")),
            "the arguments of command plugin:fs|exists are larger than 4 MiB; send large files in pieces through a "
            "file handle");

  // A body without a stated length is counted as it arrives and dropped past the limit.
  std::string chunk(1 << 20, ' ');
  std::string chunked = "POST " + command_path("plugin:fs|exists") +
                        " HTTP/1.1\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
  // Chunk sizes are hexadecimal: 100000 is 1,048,576, the length of chunk. Six of them make 6 MiB,
  // over the 4 MiB for JSON.
  for (int i = 0; i < 6; ++i) chunked += "100000\r\n" + chunk + "\r\n";
  chunked += "0\r\n\r\n";
  EXPECT_EQ(error_text(host_->send_raw(chunked)),
            "the arguments of command plugin:fs|exists are larger than 4 MiB; send large files in pieces through a "
            "file handle");

  // Measured before the valid write below, so that only the refused bodies count towards the
  // growth.
  EXPECT_LT(peak_growth_kb(before), kMemoryBoundKb);

  // Under the limit, a file's bytes still arrive whole.
  std::string path = (data_.path() / "big.bin").string();
  // 10 MiB is over the JSON limit but under the one for raw bytes, so this also shows that the
  // larger limit applies to write_file.
  std::string content(10 << 20, 'b');
  auto write = host_->request("POST", command_path("plugin:fs|write_file"),
                              {{"Content-Type", "application/octet-stream"},
                               {"Vellorand-Invoke-Args", percent_encode_component(Json{{"path", path}}.dump())}},
                              content);
  EXPECT_EQ(write.status, 200) << write.body;
  EXPECT_EQ(read_file(path).size(), content.size());
  expect_still_answering(*host_);
}

TEST_F(DevHostHardeningTest, ManyRangesKeepTheAnswerSmall) {
  auto video = data_.path() / "projects/p/assets/a.mp4";
  write_file(video, std::string(3'000'000, 'v'));
  const std::string target = "/asset/" + percent_encode_component(video.string());
  const long before = host_->memory_kb("VmHWM");
  // Range ends are inclusive, hence the -1: ranges(3, 6000, 10) gives
  // "bytes=0-9,6000-6009,12000-12009". A step of 0 repeats the same range.
  auto ranges = [](int count, int step, int length) {
    std::string header = "bytes=";
    for (int i = 0; i < count; ++i)
      header += (i ? "," : "") + std::to_string(i * step) + "-" + std::to_string(i * step + length - 1);
    return header;
  };

  // The last range ends at 499 * 6000 + 9 = 2,994,009, so all lie inside the file. The host still
  // answers with the whole file and status 200, as if no Range had been sent.
  auto scattered = host_->request("GET", target, {{"Range", ranges(500, 6000, 10)}});
  EXPECT_EQ(scattered.status, 200);
  EXPECT_EQ(scattered.body.size(), 3'000'000u);
  // 5000 copies of the full file would be 15 GB if each were served. The answer is one range
  // holding the first 1,024,000 bytes.
  auto overlapping = host_->request("GET", target, {{"Range", ranges(5000, 0, 3'000'000)}});
  EXPECT_EQ(overlapping.status, 206);
  EXPECT_EQ(overlapping.headers["content-range"], "bytes 0-1023999/3000000");
  // These 16 ranges don't overlap and ask for 1.6 MB in total. The bound allows kMaxRangeBytes of
  // content plus 200 bytes for each part.
  auto several = host_->request("GET", target, {{"Range", ranges(16, 180'000, 100'000)}});
  EXPECT_EQ(several.status, 206);
  EXPECT_LT(several.body.size(), assets::kMaxRangeBytes + 16 * 200);
  // An end past the file is cut to its last byte, here leaving ten bytes, while a start at
  // 3,000,000, one past that byte, can't be satisfied and gives 416.
  auto past_end = host_->request("GET", target, {{"Range", "bytes=2999990-4000000"}});
  EXPECT_EQ(past_end.status, 206);
  EXPECT_EQ(past_end.headers["content-range"], "bytes 2999990-2999999/3000000");
  EXPECT_EQ(host_->request("GET", target, {{"Range", "bytes=3000000-"}}).status, 416);

  expect_still_answering(*host_);
  EXPECT_LT(peak_growth_kb(before), kMemoryBoundKb);
}

TEST_F(DevHostHardeningTest, AssetLinksLeadingOutOfTheProjectsAreForbidden) {
  namespace fs = std::filesystem;
  write_file(data_.path() / "outside/secret.txt", "secret");
  fs::create_directories(data_.path() / "projects/p");
  fs::create_symlink(data_.path() / "outside/secret.txt", data_.path() / "projects/p/file-link");
  fs::create_symlink(data_.path() / "outside", data_.path() / "projects/p/folder-link");
  // Both paths lie under projects/p by their text, so only following the links shows that they
  // lead outside. One has the link as its last part, the other in the middle.
  for (const char* link : {"projects/p/file-link", "projects/p/folder-link/secret.txt"}) {
    auto r = host_->request("GET", "/asset/" + percent_encode_component((data_.path() / link).string()));
    EXPECT_EQ(r.status, 403) << link;
    // The second path itself contains "secret", so the body may not repeat that path either.
    EXPECT_EQ(r.body.find("secret"), std::string::npos);
  }
}

TEST_F(DevHostHardeningTest, NamedPipesAndEndlessPathsNeverStallTheHost) {
  const std::string pipe = (data_.path() / "pipe").string();
  // Opening a named pipe for reading normally blocks until a writer appears, and none ever does
  // here. A host that hung would leave http_request without an answer, and error_text would then
  // fail on status 0.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const char* command : {"plugin:fs|read_file", "plugin:fs|read_text_file", "plugin:fs|read_text_file_lines"})
    EXPECT_EQ(error_text(host_->invoke(percent_encode_component(command), Json{{"path", pipe}}.dump())),
              "failed to open file at path: " + pipe + " with error: not a regular file")
        << command;
  // Only the start of the message is fixed for opening with write access; the reason after it is
  // left open.
  EXPECT_EQ(error_text(host_->invoke(percent_encode_component("plugin:fs|open"),
                                     Json{{"path", pipe}, {"options", {{"write", true}}}}.dump()))
                .rfind("failed to open file at path: " + pipe, 0),
            0u);

  std::string endless = data_.path().string();
  // Adds 100,000 characters, far beyond the 4096 that Linux accepts in one path.
  for (int i = 0; i < 50'000; ++i) endless += "/a";
  std::string text =
      error_text(host_->invoke(percent_encode_component("plugin:fs|exists"), Json{{"path", endless}}.dump()));
  // The message is matched by its start and printed only in part, as it may hold the whole path.
  EXPECT_EQ(text.rfind("forbidden path: ", 0), 0u) << text.substr(0, 80);
  expect_still_answering(*host_);
}

}  // namespace
}  // namespace vellorand
