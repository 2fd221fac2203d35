// Project files served to the pages: scope, ranges and statuses.
#include "src/lib/assets/asset_protocol.hpp"
#include "src/lib/assets/asset_scope.hpp"
#include "src/lib/url.hpp"
#include "tests/native/core/test_support.hpp"

#include <gtest/gtest.h>
#include <algorithm>
#include <sys/stat.h>

namespace vellorand::assets {
namespace {

using namespace vellorand::testing_support;

std::string header(const AssetResponse& r, const std::string& name) {
  for (const auto& [n, v] : r.headers)
    if (n == name) return v;
  return "";
}

class AssetProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    video_ = data_.path() / "projects/p1/assets/clip.mp4";
    content_ = "0123456789";
    write_file(video_, content_);
    write_file(data_.path() / "secret.txt", "secret");
    scope_ = {(data_.path() / "projects/**").string()};
  }
  AssetResponse get(const std::filesystem::path& path, std::optional<std::string> range = std::nullopt) {
    return serve_asset(percent_encode_component(path.string()), scope_, range);
  }

  TempDir data_;
  std::filesystem::path video_;
  std::string content_;
  std::vector<std::string> scope_;
};

TEST_F(AssetProtocolTest, RangesAndStatuses) {
  struct Case {
    std::optional<std::string> range;
    int status;
    std::string body, content_range;
  } cases[] = {
      {std::nullopt, 200, "0123456789", ""},
      {"bytes=0-1", 206, "01", "bytes 0-1/10"},
      {"bytes=4-", 206, "456789", "bytes 4-9/10"},
      {"bytes=-3", 206, "789", "bytes 7-9/10"},
      {"bytes=9-9", 206, "9", "bytes 9-9/10"},
      {"bytes=10-12", 416, "", "bytes */10"},
      {"bytes=-0", 416, "", "bytes */10"},
      {"items=0-1", 200, "0123456789", ""},
      // A range ending past the file ends at its last byte; one starting past it is dropped.
      {"bytes=5-10", 206, "56789", "bytes 5-9/10"},
      {"bytes=8-99999999999", 206, "89", "bytes 8-9/10"},
      {"bytes=12-, 3-3", 206, "3", "bytes 3-3/10"},
      // Overlapping and touching ranges are merged into one.
      {"bytes=0-3, 2-5, 6-6", 206, "0123456", "bytes 0-6/10"},
      {"bytes=4-4, 0-1, 2-3", 206, "01234", "bytes 0-4/10"},
      {"bytes=3-1", 200, "0123456789", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range.value_or("(none)"));
    auto r = get(video_, c.range);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body.bytes, c.body);
    EXPECT_EQ(header(r, "Content-Range"), c.content_range);
    if (c.status != 416) {
      EXPECT_EQ(header(r, "Content-Type"), "video/mp4");
    }
  }
}

TEST_F(AssetProtocolTest, LongRangesAreCutAndSeveralRangesAreMultipart) {
  std::string big(3'000'000, 'z');
  write_file(video_, big);
  auto cut = get(video_, "bytes=0-");
  EXPECT_EQ(cut.status, 206);
  EXPECT_EQ(cut.body.bytes.size(), kMaxRangeBytes);
  EXPECT_EQ(header(cut, "Content-Range"), "bytes 0-1023999/3000000");

  write_file(video_, content_);
  auto multi = get(video_, "bytes=0-1, 5-6");
  EXPECT_EQ(multi.status, 206);
  std::string type = header(multi, "Content-Type");
  ASSERT_EQ(type.rfind("multipart/byteranges; boundary=", 0), 0u);
  std::string boundary = type.substr(type.find('=') + 1);
  std::string body(multi.body.bytes);
  EXPECT_NE(body.find("--" + boundary + "\r\nContent-Type: video/mp4\r\nContent-Range: bytes 0-1/10\r\n\r\n01\r\n"),
            std::string::npos);
  EXPECT_NE(body.find("Content-Range: bytes 5-6/10\r\n\r\n56\r\n--" + boundary + "--"), std::string::npos);
}

TEST_F(AssetProtocolTest, OutsideTheScopeIsForbiddenAndMissingIsNotFound) {
  EXPECT_EQ(get(data_.path() / "secret.txt").status, 403);
  EXPECT_EQ(get(data_.path() / "projects/p1/../../secret.txt").status, 403);
  EXPECT_EQ(serve_asset("relative%2Fpath", scope_, std::nullopt).status, 403);
  EXPECT_EQ(serve_asset("%zz", scope_, std::nullopt).status, 403);
  EXPECT_EQ(get(data_.path() / "projects/p1/assets/none.mp4").status, 404);
  EXPECT_EQ(get(data_.path() / "projects/p1/assets").status, 404);
  EXPECT_EQ(get("/" + std::string(5000, 'a')).status, 403);
  EXPECT_EQ(get(data_.path() / ("projects/p1" + std::string(2100, '/') + std::string(2100, 'x'))).status, 403);
}

// Many ranges never build a large answer: overlapping ones merge, too many pieces answer the whole
// (mapped, not copied) file, and several pieces together hold at most kMaxRangeBytes.
TEST_F(AssetProtocolTest, ManyRangesKeepTheAnswerSmall) {
  const uint64_t size = 3'000'000;
  write_file(video_, std::string(size, 'v'));
  auto ranges = [](int count, auto piece) {
    std::string header = "bytes=";
    for (int i = 0; i < count; ++i) header += (i ? "," : "") + piece(i);
    return header;
  };

  auto same = get(video_, ranges(5000, [](int) { return std::string("0-"); }));
  EXPECT_EQ(same.status, 206);
  EXPECT_EQ(header(same, "Content-Range"), "bytes 0-1023999/3000000");
  EXPECT_EQ(same.body.bytes.size(), kMaxRangeBytes);

  auto scattered =
      get(video_, ranges(500, [](int i) { return std::to_string(i * 5000) + "-" + std::to_string(i * 5000 + 9); }));
  EXPECT_EQ(scattered.status, 200);
  EXPECT_EQ(scattered.body.bytes.size(), size);
  EXPECT_NE(scattered.body.owner, nullptr);

  auto big = get(video_, ranges(int(kMaxRanges), [](int i) {
                   return std::to_string(i * 180'000) + "-" + std::to_string(i * 180'000 + 99'999);
                 }));
  EXPECT_EQ(big.status, 206);
  EXPECT_LT(big.body.bytes.size(), kMaxRangeBytes + kMaxRanges * 200);
  std::string body(big.body.bytes);
  EXPECT_NE(body.find("Content-Range: bytes 0-99999/3000000"), std::string::npos);
  EXPECT_NE(body.find("Content-Range: bytes 1800000-1823999/3000000"), std::string::npos);  // the budget's end
  EXPECT_EQ(body.find("Content-Range: bytes 1980000-"), std::string::npos);
}

// The scope holds for where a path leads, not only for how it is written.
TEST_F(AssetProtocolTest, LinksAreCheckedWhereTheyLead) {
  namespace fs = std::filesystem;
  const fs::path outside = data_.path() / "outside";
  write_file(outside / "private.txt", "private");
  const fs::path project = data_.path() / "projects/p1";
  fs::create_symlink(data_.path() / "secret.txt", project / "to-file");
  fs::create_symlink(outside, project / "to-folder");
  fs::create_symlink(project / "assets/clip.mp4", project / "inside-link.mp4");
  fs::create_symlink("../../outside/private.txt", project / "relative-link");
  ::mkfifo((project / "pipe").c_str(), 0600);

  EXPECT_EQ(get(project / "to-file").status, 403);
  EXPECT_EQ(get(project / "to-folder/private.txt").status, 403);
  EXPECT_EQ(get(project / "relative-link").status, 403);
  EXPECT_EQ(get(project / "pipe").status, 404);  // answered at once, never waiting for a writer
  auto inside = get(project / "inside-link.mp4");
  EXPECT_EQ(inside.status, 200);
  EXPECT_EQ(inside.body.bytes, content_);

  // A data folder reached through a link of its own still serves its files.
  const fs::path linked = data_.path() / "linked-data";
  fs::create_symlink(data_.path(), linked);
  scope_ = {(linked / "projects/**").string()};
  EXPECT_EQ(get(linked / "projects/p1/assets/clip.mp4").status, 200);
  EXPECT_EQ(get(linked / "projects/p1/to-file").status, 403);
}

// The answer is a view of the file; the file shrinking before the server has sent it (a recording
// rewritten, a file replaced in place) used to kill the process with SIGBUS.
TEST_F(AssetProtocolTest, AFileThatShrinksWhileItIsAnsweredReadsAsZeros) {
  const size_t size = 64 * 4096;
  write_file(video_, std::string(size, 'v'));
  auto whole = get(video_);
  auto part = get(video_, "bytes=100-");
  ASSERT_EQ(whole.body.bytes.size(), size);
  std::filesystem::resize_file(video_, 4096);
  EXPECT_EQ(whole.body.bytes.substr(0, 4096), std::string(4096, 'v'));
  EXPECT_EQ(whole.body.bytes.substr(4096), std::string(size - 4096, '\0'));
  EXPECT_EQ(std::count(part.body.bytes.begin(), part.body.bytes.end(), 'v'), 4096 - 100);
  // A later answer sees the file as it is now.
  EXPECT_EQ(get(video_).body.bytes, std::string(4096, 'v'));
}

TEST(PathGlob, Patterns) {
  EXPECT_TRUE(path_glob_match("/a/projects/**", "/a/projects/x/y.mp4"));
  EXPECT_FALSE(path_glob_match("/a/projects/**", "/a/projectsx/y"));
  EXPECT_TRUE(path_glob_match("/a/*/b", "/a/x/b"));
  EXPECT_FALSE(path_glob_match("/a/*/b", "/a/x/y/b"));
  EXPECT_TRUE(path_glob_match("/a/?.txt", "/a/1.txt"));
}

}  // namespace
}  // namespace vellorand::assets
