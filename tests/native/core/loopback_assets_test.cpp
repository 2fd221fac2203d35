// The media server's gate: the per-run token, the app's origin, then the asset protocol's own scope.
#include "src/lib/assets/loopback_assets.hpp"
#include "src/lib/url.hpp"
#include "tests/native/core/test_support.hpp"

#include <gtest/gtest.h>

namespace vellorand::assets {
namespace {

using namespace vellorand::testing_support;

// Puts requests straight to the function that answers them, without a socket, and checks status,
// headers and body. A gate is built from the scope patterns and the app's origin and carries its
// token; a request path is that token, a slash and the encoded file path. The tests cover the form
// of the token, the conditions under which a file is served, and how much of a long file one
// answer holds.
constexpr const char* kApp = "vellorand://localhost";

// Names are compared exactly, including case. A header that is absent gives an empty string, so
// comparing it with a real value fails and needs no separate check.
std::string header(const AssetResponse& r, const std::string& name) {
  for (const auto& [n, v] : r.headers)
    if (n == name) return v;
  return "";
}

// 64 hexadecimal digits at four bits each give room for 256 bits. The second check finds any
// character other than a lower-case digit, and npos means there is none.
TEST(LoopbackAssets, TokensAreLongAndFreshEachRun) {
  std::string a = make_loopback_token(), b = make_loopback_token();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
}

TEST(LoopbackAssets, OnlyTheTokenAndTheAppsPagesReachFilesInScope) {
  TempDir data;
  auto clip = data.path() / "projects/p1/assets/clip.mp4";
  write_file(clip, "0123456789");
  write_file(data.path() / "secret.txt", "secret");
  std::filesystem::create_directories(data.path() / "outside");
  write_file(data.path() / "outside/clip.mp4", "outside");
  // Both links lie under projects/, so their own paths match the scope. Only following them shows
  // that the files are outside, which the two link rows below rely on.
  std::filesystem::create_symlink(data.path() / "secret.txt", data.path() / "projects/p1/link.mp4");
  std::filesystem::create_directory_symlink(data.path() / "outside", data.path() / "projects/p1/linked");
  AssetServer gate = loopback_asset_server({(data.path() / "projects/**").string()}, kApp);
  std::string other_token = make_loopback_token();
  auto encoded = [](const std::filesystem::path& p) { return percent_encode_component(p.string()); };
  std::string clip_path = "/" + gate.token + "/" + encoded(clip);

  // An empty optional is a header that was not sent, as with the media element row, which is
  // served without an origin or referer.
  struct Case {
    const char* what;
    std::string path;
    std::optional<std::string> origin, referer, range;
    std::string method = "GET";
    int status;
  };
  // Each refused row changes one thing about a request that would otherwise be served, so its
  // status points to one rule. The token prefix has 63 of the 64 characters, and the origin ending
  // in ".evil" begins with the app's own, so both would pass a comparison by prefix. A missing
  // file within the scope gives 404, while a path outside it gives 403 even though the file
  // exists.
  const Case cases[] = {
      {"media element, no headers", clip_path, {}, {}, {}, "GET", 200},
      {"fetch from the app with a range", clip_path, kApp, std::string(kApp) + "/editor/1", "bytes=2-4", "GET", 206},
      {"head", clip_path, {}, {}, {}, "HEAD", 200},
      {"no token", "/" + encoded(clip), {}, {}, {}, "GET", 403},
      {"empty token", "//" + encoded(clip), {}, {}, {}, "GET", 403},
      {"wrong token", "/" + other_token + "/" + encoded(clip), {}, {}, {}, "GET", 403},
      {"token prefix", "/" + gate.token.substr(0, 63) + "/" + encoded(clip), {}, {}, {}, "GET", 403},
      {"token only", "/" + gate.token, {}, {}, {}, "GET", 403},
      {"another origin", clip_path, "http://127.0.0.1:8080", {}, {}, "GET", 403},
      {"origin with the app's name as prefix", clip_path, "vellorand://localhost.evil", {}, {}, "GET", 403},
      {"another page as referer", clip_path, {}, "http://example.test/page", {}, "GET", 403},
      {"outside the scope", "/" + gate.token + "/" + encoded(data.path() / "secret.txt"), {}, {}, {}, "GET", 403},
      {"parent components",
       "/" + gate.token + "/" + encoded(data.path() / "projects/p1/../../secret.txt"),
       {},
       {},
       {},
       "GET",
       403},
      {"link to a file outside",
       "/" + gate.token + "/" + encoded(data.path() / "projects/p1/link.mp4"),
       {},
       {},
       {},
       "GET",
       403},
      {"file in a linked folder outside",
       "/" + gate.token + "/" + encoded(data.path() / "projects/p1/linked/clip.mp4"),
       {},
       {},
       {},
       "GET",
       403},
      {"relative path", "/" + gate.token + "/secret.txt", {}, {}, {}, "GET", 403},
      {"missing file", "/" + gate.token + "/" + encoded(data.path() / "projects/p1/none.mp4"), {}, {}, {}, "GET", 404},
      {"writes are not served", clip_path, kApp, {}, {}, "POST", 405},
      {"preflight from the app", clip_path, kApp, {}, {}, "OPTIONS", 204},
      {"preflight from elsewhere", clip_path, "http://evil.test", {}, {}, "OPTIONS", 403},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The request takes its path without the leading slash. The view points into c.path, which
    // lives as long as the table.
    auto response =
        answer_asset_request({c.method, std::string_view(c.path).substr(1), c.origin, c.referer, c.range}, gate);
    EXPECT_EQ(response.status, c.status);
    if (c.status == 200 || c.status == 206) {
      EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), kApp);
      // Both ends of a range are included: bytes=2-4 of "0123456789" is "234", three bytes.
      EXPECT_EQ(response.body.bytes, c.range ? "234" : "0123456789");
    } else if (c.status == 403) {
      // A refusal has no body, so it gives away nothing about the file.
      EXPECT_TRUE(response.body.bytes.empty());
    }
  }
}

// GStreamer's web source takes the end of a range answer for the end of the file, so the media
// server answers a long range to its end (the asset scheme cuts it); several ranges keep the budget.
TEST(LoopbackAssets, OneLongRangeIsAnsweredToItsEnd) {
  TempDir data;
  // Three times the limit, so an answer cut at kMaxRangeBytes could not pass the size check below.
  const uint64_t size = 3 * kMaxRangeBytes;
  auto clip = data.path() / "projects/p1/assets/clip.mp4";
  write_file(clip, std::string(size, 'v'));
  AssetServer gate = loopback_asset_server({(data.path() / "projects/**").string()}, kApp);
  std::string path = gate.token + "/" + percent_encode_component(clip.string());
  auto ask = [&](std::string range) { return answer_asset_request({"GET", path, {}, {}, range}, gate); };

  auto seek = ask("bytes=100-");
  EXPECT_EQ(seek.status, 206);
  // Positions count from zero, so the last byte is size - 1, and starting at 100 leaves size - 100
  // bytes.
  EXPECT_EQ(header(seek, "Content-Range"), "bytes 100-" + std::to_string(size - 1) + "/" + std::to_string(size));
  EXPECT_EQ(seek.body.bytes.size(), size - 100);
  EXPECT_NE(seek.body.owner, nullptr);  // a slice of the mapped file

  auto bounded = ask("bytes=10-19");
  EXPECT_EQ(header(bounded, "Content-Range"), "bytes 10-19/" + std::to_string(size));
  EXPECT_EQ(bounded.body.bytes.size(), 10u);

  // The second range has no end, but with more than one range the whole body may be at most 400
  // bytes over kMaxRangeBytes.
  auto several = ask("bytes=0-9, 100000-");
  EXPECT_EQ(several.status, 206);
  EXPECT_LE(several.body.bytes.size(), kMaxRangeBytes + 400);
}

}  // namespace
}  // namespace vellorand::assets
