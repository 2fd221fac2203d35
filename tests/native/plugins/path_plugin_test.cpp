/*
 * Calls the path plugin's commands by name with JSON arguments and compares the JSON answers. The
 * arithmetic needs no files on disk: the rows use paths such as "/a/b" that are not created first.
 * The directory test instead compares with the folders the TestApp set up.
 */
#include "src/lib/plugins/plugins.hpp"

#include "tests/native/plugins/test_app.hpp"

#include <gtest/gtest.h>

namespace vellorand::plugins {
namespace {
using namespace vellorand::testing;

TEST(PathPlugin, PathArithmetic) {
  TestApp app;
  Plugin path = make_path_plugin(app);
  struct Case {
    const char* command;
    Json args;
    Json expected;
  };
  // In a relative path a leading ".." is kept: "../x/../../y" loses x to the next ".." and ends as
  // "../../y". At the root there is nothing to climb, so "/../x" is "/x". For resolve, a later
  // absolute path drops what came before it.
  const Case cases[] = {
      {"join", {{"paths", {"/a/b", "c", "../d.json"}}}, "/a/b/d.json"},
      {"join", {{"paths", {"a", "", "./b"}}}, "a/b"},
      {"normalize", {{"path", "/a//b/./c/.."}}, "/a/b"},
      {"normalize", {{"path", "../x/../../y"}}, "../../y"},
      {"normalize", {{"path", "/../x"}}, "/x"},
      {"dirname", {{"path", "/a/b/c.mp4"}}, "/a/b"},
      {"dirname", {{"path", "/a"}}, "/"},
      {"dirname", {{"path", "file"}}, "."},
      {"basename", {{"path", "/a/b/c.mp4"}}, "c.mp4"},
      {"basename", {{"path", "/a/b/c.mp4"}, {"ext", ".mp4"}}, "c"},
      {"basename", {{"path", "/a/b/"}}, "b"},
      {"extname", {{"path", "/a/b/c.tar.gz"}}, ".gz"},
      {"extname", {{"path", "/a/.hidden"}}, ""},
      {"is_absolute", {{"path", "/x"}}, true},
      {"is_absolute", {{"path", "x"}}, false},
      {"resolve", {{"paths", {"/a", "b", "/c", "d"}}}, "/c/d"},
  };
  for (const auto& c : cases) {
    auto r = call(path, c.command, c.args);
    ASSERT_TRUE(r.ok) << c.command << " " << error_text(r);
    EXPECT_EQ(json(r), c.expected) << c.command << " " << c.args.dump();
  }
}

TEST(PathPlugin, ResolveDirectory) {
  TestApp app;
  Plugin path = make_path_plugin(app);
  EXPECT_EQ(json(call(path, "resolve_directory", {{"directory", "AppData"}})), app.paths().app_data.string());
  // AppLocalData leads to the same folder as AppData, and the optional path is joined below it.
  EXPECT_EQ(json(call(path, "resolve_directory", {{"directory", "AppLocalData"}, {"path", "projects"}})),
            (app.paths().app_data / "projects").string());
  EXPECT_EQ(json(call(path, "resolve_directory", {{"directory", "Temp"}})), app.paths().temp.string());
  EXPECT_EQ(json(call(path, "resolve_directory", {{"directory", "AppCache"}, {"path", "card-stills"}})),
            (app.paths().app_cache / "card-stills").string());
  EXPECT_EQ(error_text(call(path, "resolve_directory", {{"directory", "Fonts"}})), "unknown base directory: Fonts");
}

}  // namespace
}  // namespace vellorand::plugins
