/*
 * Drives the store plugin through the same dispatcher path a page call takes, and checks both its
 * answers and the files it leaves on disk. A load answers a resource id, and the other calls in
 * these tests name their store by that id. Values stay in memory until a save or the exit hook
 * writes them, so the tests look at the folder before and after those moments. The last test
 * covers refused paths, unreadable files, nesting limits and a save that fails during exit.
 */
#include "src/lib/plugins/plugins.hpp"

#include "tests/native/plugins/test_app.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vellorand::plugins {
namespace {
namespace fs = std::filesystem;
using namespace vellorand::testing;

// A missing file reads as empty text, which Json::parse rejects by throwing, so an unwritten file
// fails the test rather than comparing as an empty object.
Json read_json(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return Json::parse(s.str());
}

TEST(StorePlugin, ValuesAreSavedWhenTheAppEnds) {
  TestApp app;
  const fs::path file = app.paths().app_data / "app-prefs.json";
  {
    // The block ends the first plugin's life before a second one is made on the same folder, so
    // what the second reads can have come from disk alone.
    Plugin store = make_store_plugin(app);
    auto rid = json(call(store, "load", {{"path", "app-prefs.json"}}));
    ASSERT_TRUE(rid.is_number_integer());
    EXPECT_EQ(json(call(store, "load", {{"path", "app-prefs.json"}})), rid);  // one store per file
    EXPECT_EQ(json(call(store, "get_store", {{"path", "app-prefs.json"}})), rid);
    EXPECT_TRUE(json(call(store, "get_store", {{"path", "other.json"}})).is_null());

    // The answer is a pair of value and presence, which tells a missing key (null, false) from a
    // stored value.
    EXPECT_EQ(json(call(store, "get", {{"rid", rid}, {"key", "updater.skippedVersion"}})),
              Json::array({nullptr, false}));
    ASSERT_TRUE(call(store, "set", {{"rid", rid}, {"key", "updater.skippedVersion"}, {"value", "0.4.0"}}).ok);
    ASSERT_TRUE(call(store, "set", {{"rid", rid}, {"key", "n"}, {"value", {{"x", 1}}}}).ok);
    EXPECT_EQ(json(call(store, "get", {{"rid", rid}, {"key", "updater.skippedVersion"}})),
              Json::array({"0.4.0", true}));
    // Keys come back in the order they were set; sorted order would put "n" first.
    EXPECT_EQ(json(call(store, "keys", {{"rid", rid}})), Json::array({"updater.skippedVersion", "n"}));
    EXPECT_EQ(json(call(store, "length", {{"rid", rid}})), 2);
    EXPECT_EQ(json(call(store, "delete", {{"rid", rid}, {"key", "n"}})), true);
    EXPECT_EQ(json(call(store, "has", {{"rid", rid}, {"key", "n"}})), false);
    EXPECT_FALSE(fs::exists(file));  // nothing written before save or exit

    store.on_exit();
  }
  EXPECT_EQ(read_json(file), Json({{"updater.skippedVersion", "0.4.0"}}));

  // A new run reads the file back.
  Plugin again = make_store_plugin(app);
  auto rid = json(call(again, "load", {{"path", "app-prefs.json"}}));
  EXPECT_EQ(json(call(again, "get", {{"rid", rid}, {"key", "updater.skippedVersion"}})), Json::array({"0.4.0", true}));
}

TEST(StorePlugin, ExplicitSaveReloadAndDefaults) {
  TestApp app;
  Plugin store = make_store_plugin(app);
  // The "nested" folder does not exist yet, so the save below also has to create it.
  auto rid = json(call(store, "load", {{"path", "nested/s.json"}, {"options", {{"defaults", {{"a", 1}}}}}}));
  EXPECT_EQ(json(call(store, "entries", {{"rid", rid}})), Json::array({Json::array({"a", 1})}));
  ASSERT_TRUE(call(store, "set", {{"rid", rid}, {"key", "a"}, {"value", 2}}).ok);
  ASSERT_TRUE(call(store, "save", {{"rid", rid}}).ok);
  EXPECT_EQ(read_json(app.paths().app_data / "nested/s.json"), Json({{"a", 2}}));
  // Clearing changes memory and not the file, which still holds a = 2, so the reload brings 2
  // back. The reset then goes to the default given at load, 1.
  ASSERT_TRUE(call(store, "clear", {{"rid", rid}}).ok);
  ASSERT_TRUE(call(store, "reload", {{"rid", rid}}).ok);
  EXPECT_EQ(json(call(store, "values", {{"rid", rid}})), Json::array({2}));
  ASSERT_TRUE(call(store, "reset", {{"rid", rid}}).ok);
  EXPECT_EQ(json(call(store, "values", {{"rid", rid}})), Json::array({1}));
}

TEST(StorePlugin, RefusalsAndFailedSaves) {
  TestApp app;
  Plugin store = make_store_plugin(app);
  // The third path enters one folder and climbs two, so it ends outside the data folder although
  // it does not begin with "..".
  for (const char* bad : {"../escape.json", "/etc/x.json", "a/../../b.json", ""})
    EXPECT_FALSE(call(store, "load", {{"path", bad}}).ok) << bad;
  EXPECT_EQ(error_text(call(store, "get", {{"rid", 99}, {"key", "k"}})), "store resource 99 is not open");

  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // load reads it.
  std::ofstream(app.paths().app_data / "broken.json") << "{not json";
  EXPECT_FALSE(call(store, "load", {{"path", "broken.json"}}).ok);
  std::ofstream(app.paths().app_data / "deep.json")
      << "{\"k\":" << std::string(4000, '[') << std::string(4000, ']') << "}";
  EXPECT_EQ(error_text(call(store, "load", {{"path", "deep.json"}})),
            "failed to load store " + (app.paths().app_data / "deep.json").string() +
                ": the value is nested more than 128 levels deep");

  // A value nested thousands deep is refused, so a save never prints megabytes of indentation.
  auto rid = json(call(store, "load", {{"path", "depth.json"}}));
  // Builds arrays inside arrays, counting the innermost empty one: nested(1) is [] and nested(3)
  // is [[[]]].
  auto nested = [](int depth) {
    Json v = Json::array();
    for (int i = 1; i < depth; ++i) v = Json::array({std::move(v)});
    return v;
  };
  // The limit for a value is one less than for a file, because the store's own object adds a
  // level: 127 levels under a key make 128 in the file, which a later load still accepts.
  EXPECT_EQ(error_text(call(store, "set", {{"rid", rid}, {"key", "k"}, {"value", nested(4000)}})),
            "invalid args `value` for command `set`: the value is nested more than 127 levels deep");
  ASSERT_TRUE(call(store, "set", {{"rid", rid}, {"key", "k"}, {"value", nested(127)}}).ok);
  ASSERT_TRUE(call(store, "save", {{"rid", rid}}).ok);
  // Indentation grows with the square of the depth. At two spaces a level, 127 levels take about
  // 32 thousand spaces and 4000 take about 32 million.
  EXPECT_LT(fs::file_size(app.paths().app_data / "depth.json"), 100'000u);

  // A store whose folder cannot be made: the exit hook logs and goes on with the next store.
  std::ofstream(app.paths().app_data / "blocker") << "a file, not a folder";
  // Loading succeeds because a file that is not there yet is no error; the trouble starts when the
  // save needs "blocker" to be a folder.
  auto bad = json(call(store, "load", {{"path", "blocker/prefs.json"}}));
  auto good = json(call(store, "load", {{"path", "good.json"}}));
  ASSERT_TRUE(call(store, "set", {{"rid", bad}, {"key", "k"}, {"value", 1}}).ok);
  ASSERT_TRUE(call(store, "set", {{"rid", good}, {"key", "k"}, {"value", 1}}).ok);
  ::testing::internal::CaptureStderr();
  store.on_exit();
  std::string log = ::testing::internal::GetCapturedStderr();
  // Searching backwards from position 0 can match at the start alone, so this is a prefix test
  // that leaves the system's error wording open.
  EXPECT_EQ(
      log.rfind("failed to save store " + (app.paths().app_data / "blocker/prefs.json").string() + " with error ", 0),
      0u)
      << log;
  EXPECT_EQ(read_json(app.paths().app_data / "good.json"), Json({{"k", 1}}));
}

}  // namespace
}  // namespace vellorand::plugins
