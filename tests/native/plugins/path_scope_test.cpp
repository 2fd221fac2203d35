/*
 * Checks which file paths a page may touch. path_glob_match is tested alone first; then PathScope
 * is built from the TestApp's folders and the configured patterns, and check gives back either a
 * path or an error text. A relative path needs a base directory name, and links are followed
 * before the verdict, so two tests create real links on disk.
 */
#include "src/lib/plugins/path_scope.hpp"

#include "configuration/grants.hpp"
#include "tests/native/plugins/test_app.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellorand::plugins {
namespace {
namespace fs = std::filesystem;
using testing::TestApp;

TEST(PathGlob, DoubleStarIsStrictlyBelowAndNoWildcardIsExact) {
  struct Case {
    const char* pattern;
    const char* path;
    bool match;
  };
  const Case cases[] = {
      {"/a/**", "/a/b", true},
      {"/a/**", "/a/b/c/d", true},
      {"/a/**", "/a", false},
      {"/a/**", "/ab/c", false},
      {"/a/**", "/", false},
      {"/a", "/a", true},
      {"/a", "/a/b", false},
      {"/a", "/ab", false},
      {"/a/*.json", "/a/x.json", true},
      {"/a/*.json", "/a/b/x.json", false},
      {"/a/**/x", "/a/b/c/x", true},
  };
  for (const auto& c : cases) EXPECT_EQ(path_glob_match(c.pattern, c.path), c.match) << c.pattern << " " << c.path;
}

TEST(PathScope, FsScopeAllowsAppDataHomeAndTempOnly) {
  TestApp app;
  const auto& p = app.paths();
  PathScope scope(p, config::fs_scope());
  struct Case {
    std::string path;
    bool allowed;
  };
  // The home and temp folders are refused themselves although what lies in them is allowed;
  // app_data is allowed both ways.
  const Case cases[] = {
      {(p.app_data / "projects/p/project.json").string(), true},
      {p.app_data.string(), true},
      {(p.home / "x.mp4").string(), true},
      {(p.home / "Videos/deep/clip.mov").string(), true},
      {(p.temp / "rec.mp4").string(), true},
      {(p.desktop / "a.png").string(), true},
      {p.home.string(), false},
      {p.temp.string(), false},
      {"/usr/share/applications/x.desktop", false},
      {"/etc/passwd", false},
      {(p.app_data / "projects/../../../../etc/passwd").string(), false},
      {(p.home / "a/../x.mp4").string(), false},  // any `..` is refused, even one that stays inside
      {"relative/path.json", false},
      {"", false},
  };
  for (const auto& c : cases) {
    auto r = scope.check(c.path, std::nullopt);
    EXPECT_EQ(r.has_value(), c.allowed) << c.path;
    if (!c.allowed) {
      EXPECT_EQ(r.error().text, "forbidden path: " + c.path);
    }
  }
}

TEST(PathScope, BaseDirJoinsRelativePaths) {
  TestApp app;
  PathScope scope(app.paths(), config::fs_scope());
  auto ok = scope.check("projects/p/project.json", std::string("AppData"));
  ASSERT_TRUE(ok) << ok.error().text;
  // The answer is the joined path, so a caller can use it without knowing the base directory.
  EXPECT_EQ(*ok, app.paths().app_data / "projects/p/project.json");
  EXPECT_FALSE(scope.check("../../../etc/passwd", std::string("AppData")));
  EXPECT_FALSE(scope.check("x", std::string("Resource")));  // resources are outside the fs scope
  auto unknown = scope.check("x", std::string("Nowhere"));
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().text, "unknown base directory: Nowhere");
}

TEST(PathScope, SymlinksAreJudgedByWhereTheyLead) {
  TestApp app;
  const auto& p = app.paths();
  // The paths checked below contain no ".." of their own, so a refusal comes from following the
  // link and not from the text of the path.
  fs::create_symlink("/etc", p.home / "etc-link");
  fs::create_symlink("/etc/hostname", p.home / "file-link");
  fs::create_symlink(p.home / "Videos", p.home / "inner-link");
  fs::create_symlink("/etc/not-there-yet", p.home / "dangling");  // writing through it would create the target
  fs::create_symlink("../../..", p.home / "Videos-up");
  // The two links point at each other, so following them has no end; the check has to give up and
  // refuse.
  fs::create_symlink(p.home / "loop-b", p.home / "loop-a");
  fs::create_symlink(p.home / "loop-a", p.home / "loop-b");
  fs::create_directories(p.home / "Videos");
  PathScope scope(p, config::fs_scope());
  EXPECT_FALSE(scope.check((p.home / "etc-link/passwd").string(), std::nullopt));
  EXPECT_FALSE(scope.check((p.home / "file-link").string(), std::nullopt));
  // The clip does not exist: a missing last part does not count against a path whose folder is
  // inside the scope.
  EXPECT_TRUE(scope.check((p.home / "inner-link/clip.mp4").string(), std::nullopt));
  EXPECT_FALSE(scope.check((p.home / "dangling").string(), std::nullopt));
  EXPECT_FALSE(scope.check((p.home / "Videos-up/etc/passwd").string(), std::nullopt));
  EXPECT_FALSE(scope.check((p.home / "loop-a/x").string(), std::nullopt));
}

TEST(PathScope, HomeReachedThroughASymlinkStillMatches) {
  TestApp app;
  fs::path linked = app.root.path / "linked-home";
  fs::create_symlink(app.paths().home, linked);
  // The paths are changed before the scope is built, so its patterns start from the link and not
  // from the real folder.
  app.mutable_paths().home = linked;
  app.mutable_paths().app_data = linked / ".local/share/app.vellorand.desktop";
  PathScope scope(app.paths(), config::fs_scope());
  EXPECT_TRUE(scope.check((linked / "x.mp4").string(), std::nullopt));
  EXPECT_TRUE(scope.check((app.paths().app_data / "projects/p/project.json").string(), std::nullopt));
  // The real folder behind the link is the same home, so its own path is allowed too.
  EXPECT_TRUE(scope.check((app.root.path / "home/x.mp4").string(), std::nullopt));
}

}  // namespace
}  // namespace vellorand::plugins
