// Project files served to the pages: scope, ranges and statuses.
#include "src/lib/assets/asset_protocol.hpp"
#include "src/lib/url.hpp"
#include "tests/native/core/test_support.hpp"

#include <gtest/gtest.h>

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
      {std::nullopt, 200, "0123456789", ""},       {"bytes=0-1", 206, "01", "bytes 0-1/10"},
      {"bytes=4-", 206, "456789", "bytes 4-9/10"}, {"bytes=-3", 206, "789", "bytes 7-9/10"},
      {"bytes=9-9", 206, "9", "bytes 9-9/10"},     {"bytes=10-12", 416, "", "bytes */10"},
      {"bytes=5-10", 416, "", "bytes */10"},       {"items=0-1", 200, "0123456789", ""},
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
