// The five export commands through the real dispatcher, on real folders.
#include "src/app_commands/app_commands.hpp"
#include "src/lib/export/commands.hpp"
#include "src/lib/ipc/dispatcher.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vellorand {
namespace {

namespace fs = std::filesystem;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

// Makes the parent folders first, so a test can name a deep path directly. The stream is a
// temporary, so it is closed and its bytes are written out before the next statement runs.
void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}
// A file that cannot be opened reads as an empty string, so a check against non-empty text also
// fails when the file is missing.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An app that drops what is emitted to it. Its paths_ is public and paths() returns a reference to
// it, so a test can move a folder after the commands have been registered.
struct TestApp : AppHandle {
  void emit(const std::string&, const nlohmann::ordered_json&) override {}
  void emit_to(const std::string&, const std::string&, const nlohmann::ordered_json&) override {}
  const AppPaths& paths() const override { return paths_; }
  AppPaths paths_;
};

// Gives each test its own folder tree and a dispatcher with the app's commands registered. The
// folder name joins the process id and the test name, so test processes running side by side do
// not share files. Members are destroyed in reverse order, so dispatcher_ goes before the state_
// and app_ it was registered with.
class ExportCommands : public ::testing::Test {
 protected:
  ExportCommands() {
    root_ = fs::temp_directory_path() / ("export-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an earlier run that was cut short may carry the
    // same name.
    fs::remove_all(root_);
    // Both data folders start as one, so projects/ and render/ lie side by side under root_/data
    // until a test changes one of the paths.
    app_.paths_.app_data = app_.paths_.app_local_data = root_ / "data";
    app_.paths_.resource = root_ / "res";
    fs::create_directories(app_.paths_.app_data);
    register_app_commands(dispatcher_, app_, state_);
  }
  ~ExportCommands() override { fs::remove_all(root_); }

  // Sends the command as the window "main" and returns the reply as it is, leaving the check of ok
  // to the caller.
  Reply call(const std::string& command, const Json& args) {
    Invocation inv;
    inv.command = command;
    inv.window = "main";
    inv.payload = args;
    return dispatcher_.handle(inv);
  }
  // std::get throws when the body is not JSON, so a reply of another kind fails the test instead
  // of being misread.
  static const Json& body(const Reply& r) { return std::get<Json>(r.body); }

  // Lays out the smallest set of shipped resources. The worker lies outside render-bundle, so it
  // is not part of the copy and is reported by its path in the resource folder.
  void ship_bundle() {
    write(app_.paths_.resource / "resources/render/worker", "// worker");
    write(app_.paths_.resource / "resources/render-bundle/index.html", "<html>v1</html>");
    write(app_.paths_.resource / "resources/render-bundle/assets/a.js", "js");
  }
  fs::path bundle() const { return app_.paths_.app_local_data / "render/bundle"; }
  fs::path public_dir() const { return bundle() / "public"; }
  // Puts the file below app_data/projects, the folder that staging accepts sources from, and
  // returns its absolute path for use as `src`.
  fs::path project_file(const std::string& name, const std::string& text) const {
    fs::path p = app_.paths_.app_data / "projects/p1/assets" / name;
    write(p, text);
    return p;
  }

  fs::path root_;
  TestApp app_;
  screen_record::ScreenRecordState state_;
  ipc::Dispatcher dispatcher_;
};

TEST_F(ExportCommands, BundleMissingAnswersDevBuild) {
  Reply r = call("prepare_render_bundle", {{"version", "0.3.1"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(body(r), "render resources not bundled (dev build)");
  EXPECT_FALSE(fs::exists(bundle()));
}

TEST_F(ExportCommands, BundleIsCopiedOncePerVersion) {
  ship_bundle();
  Reply first = call("prepare_render_bundle", {{"version", "0.3.1"}});
  ASSERT_TRUE(first.ok) << body(first);
  const fs::path local = app_.paths_.app_local_data;
  // The zip and the shell cache are expected in the answer although ship_bundle creates neither:
  // their paths are reported without the files having to exist.
  EXPECT_EQ(body(first).dump(),
            Json({{"bundle_dir", bundle().string()},
                  {"worker", (app_.paths_.resource / "resources/render/worker").string()},
                  {"shell_zip",
                   (app_.paths_.resource / "resources/render/chrome-shell/chrome-headless-shell-linux64.zip").string()},
                  {"shell_cache", (app_.paths_.resource / "resources/render/chrome-shell").string()}})
                .dump());
  EXPECT_EQ(read(bundle() / "assets/a.js"), "js");
  EXPECT_EQ(read(local / "render/bundle.version"), "0.3.1");

  // A marker in the copy survives a second call with the same version: nothing was copied again.
  write(bundle() / "marker", "kept");
  ASSERT_TRUE(call("prepare_render_bundle", {{"version", "0.3.1"}}).ok);
  EXPECT_TRUE(fs::exists(bundle() / "marker"));

  // A version with a line end, a new version, or a deleted copy all refresh it.
  write(local / "render/bundle.version", "0.3.1\n");
  // The stored version is compared as a whole, so "0.3.1\n" does not equal "0.3.1". The refresh
  // replaces the folder, which removes the marker, and writes the version back without the line
  // end.
  ASSERT_TRUE(call("prepare_render_bundle", {{"version", "0.3.1"}}).ok);
  EXPECT_FALSE(fs::exists(bundle() / "marker"));
  EXPECT_EQ(read(local / "render/bundle.version"), "0.3.1");

  write(app_.paths_.resource / "resources/render-bundle/index.html", "<html>v2</html>");
  ASSERT_TRUE(call("prepare_render_bundle", {{"version", "0.4.0"}}).ok);
  EXPECT_EQ(read(bundle() / "index.html"), "<html>v2</html>");

  // The version file still says 0.4.0 here, so a matching version is not enough: the copied folder
  // has to exist too.
  fs::remove_all(bundle());
  ASSERT_TRUE(call("prepare_render_bundle", {{"version", "0.4.0"}}).ok);
  EXPECT_TRUE(fs::exists(bundle() / "assets/a.js"));
  // Once the calls are done, nothing named as a partial copy may remain beside the finished
  // bundle.
  for (const auto& e : fs::directory_iterator(local / "render"))
    EXPECT_EQ(e.path().filename().string().find("partial"), std::string::npos) << e.path();
}

TEST_F(ExportCommands, BundlePathsOfInvalidUtf8ArriveAsValidJson) {
  ship_bundle();
  // The name ends in six bytes that are not valid UTF-8: two of an overlong '/' and four past
  // U+10FFFF. Each byte becomes one U+FFFD, which is why six of them are expected below.
  app_.paths_.app_local_data = root_ / "data\xc0\xaf\xf4\x90\x80\x80";
  Reply r = call("prepare_render_bundle", {{"version", "0.3.1"}});
  // The replacing error handler matters for the failure message: a plain dump of a body with
  // invalid UTF-8 would throw while the message is being built.
  ASSERT_TRUE(r.ok) << body(r).dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string text;
  ASSERT_NO_THROW(text = body(r).dump());  // the strict writer refuses invalid UTF-8
  const std::string fffd = "\xef\xbf\xbd";
  EXPECT_EQ(Json::parse(text)["bundle_dir"],
            (root_ / ("data" + fffd + fffd + fffd + fffd + fffd + fffd)).string() + "/render/bundle");
}

TEST_F(ExportCommands, FailedBundleCopyLeavesNoMatchingVersion) {
  ship_bundle();
  ASSERT_TRUE(call("prepare_render_bundle", {{"version", "0.3.1"}}).ok);
  // A link to a folder is copied as a file, which fails: the copy stops with the system's text.
  const fs::path link = app_.paths_.resource / "resources/render-bundle/linked";
  fs::create_directory_symlink(app_.paths_.resource / "resources/render", link);
  Reply r = call("prepare_render_bundle", {{"version", "0.4.0"}});
  ASSERT_FALSE(r.ok);
  // rfind with position 0 can match only at the start, so this compares a prefix. The system's own
  // text after the colon is left open.
  EXPECT_EQ(body(r).get<std::string>().rfind("copy render bundle " +
                                                 (app_.paths_.resource / "resources/render-bundle").string() + " -> " +
                                                 bundle().string() + ": ",
                                             0),
            0u)
      << body(r);
  // The 0.3.1 call had written this file, so the failed call must have taken it away. Were it
  // still there, a later call for 0.3.1 could take a half-replaced folder for a good copy.
  EXPECT_FALSE(fs::exists(app_.paths_.app_local_data / "render/bundle.version"));
  // With the link gone the same version succeeds, so an earlier failure does not stick.
  fs::remove(link);
  ASSERT_TRUE(call("prepare_render_bundle", {{"version", "0.4.0"}}).ok);
  EXPECT_EQ(read(app_.paths_.app_local_data / "render/bundle.version"), "0.4.0");
}

TEST_F(ExportCommands, StagingLinksMediaAndCursorTracks) {
  fs::path video = project_file("v1.mp4", "video");
  fs::path rec = project_file("r1.mp4", "recording");
  fs::path track = project_file("r1.cursor.json", R"({"fps":30})");
  // Entries come in two shapes: an object with named keys, or an array in the order id, src, ext,
  // meta_src. The meta_src may be null or left out.
  Json assets = Json::array({
      {{"id", "v1"}, {"src", video.string()}, {"ext", "mp4"}, {"meta_src", nullptr}},
      Json::array({"r1", rec.string(), "mp4", track.string()}),
      {{"id", "r2"},
       {"src", rec.string()},
       {"ext", "mp4"},
       {"meta_src", (track.parent_path() / "gone.cursor.json").string()}},
      {{"id", "v1"}, {"src", rec.string()}, {"ext", "mp4"}},  // the later entry wins
  });
  Reply r = call("stage_export_assets", {{"assets", assets}, {"publicDir", public_dir().string()}});
  ASSERT_TRUE(r.ok) << body(r);
  // The answers are paths counted from the bundle folder, not from the file system root:
  // /public/export-assets/v1.mp4 is bundle()/public/export-assets/v1.mp4 on disk.
  EXPECT_EQ(body(r)["assets"], Json({{"v1", "/public/export-assets/v1.mp4"},
                                     {"r1", "/public/export-assets/r1.mp4"},
                                     {"r2", "/public/export-assets/r2.mp4"}}));
  // The track named for r2 does not exist, so r2 is left out of the map while its media is staged
  // as usual and the call succeeds.
  EXPECT_EQ(body(r)["meta"], Json({{"r1", "/public/export-assets/r1.cursor.json"}}));
  const fs::path staged = public_dir() / "export-assets";
  EXPECT_EQ(read(staged / "v1.mp4"), "recording");
  EXPECT_EQ(read(staged / "r1.cursor.json"), R"({"fps":30})");
  // fs::equivalent compares the file behind each name, so a copy with the same bytes would fail
  // here.
  EXPECT_TRUE(fs::equivalent(staged / "r1.mp4", rec)) << "media are hard-linked";
  EXPECT_FALSE(fs::exists(staged / "r2.cursor.json"));

  ASSERT_TRUE(call("cleanup_export_assets", {{"publicDir", public_dir().string()}}).ok);
  EXPECT_FALSE(fs::exists(staged));
  // Removing a hard link drops one name of the file; the recording keeps its own name and content.
  EXPECT_TRUE(fs::exists(rec));
  EXPECT_TRUE(call("cleanup_export_assets", {{"publicDir", public_dir().string()}}).ok) << "nothing to remove is fine";
}

// Each case has one thing wrong and runs against the same folders. The keep.txt files show whether
// a refused call has already begun to clear a staging folder.
TEST_F(ExportCommands, StagingRefusesUnsafeNamesFoldersAndSources) {
  fs::path video = project_file("v1.mp4", "video");
  fs::path outside = root_ / "elsewhere/secret.txt";
  write(outside, "secret");
  // A folder that a careless clean-up would delete.
  fs::path victim = root_ / "victim";
  write(victim / "export-assets/keep.txt", "keep");
  write(public_dir() / "export-assets/keep.txt", "keep");

  auto entry = [&](const std::string& id, const std::string& src, const std::string& ext) {
    return Json::array({Json{{"id", id}, {"src", src}, {"ext", ext}}});
  };
  // error_start holds just the beginning of the message. The id with a NUL byte is matched up to
  // "asset id `a", the part before that byte.
  struct Case {
    Json assets;
    std::string public_dir, error_start;
  } cases[] = {
      {entry("..", video, "mp4"), public_dir(), "asset id `..` is not a plain file name"},
      {entry(".", video, "mp4"), public_dir(), "asset id `.` is not a plain file name"},
      {entry("", video, "mp4"), public_dir(), "asset id `` is not a plain file name"},
      {entry("a/b", video, "mp4"), public_dir(), "asset id `a/b` is not a plain file name"},
      {entry("a\\b", video, "mp4"), public_dir(), "asset id `a\\b` is not a plain file name"},
      {entry(std::string("a\0b", 3), video, "mp4"), public_dir(), "asset id `a"},
      {entry("v1", video, "/../x"), public_dir(), "asset `v1` has an extension"},
      {entry("v1", video, ".."), public_dir(), "asset `v1` has an extension"},
      {entry("v1", outside, "txt"), public_dir(),
       "asset `v1` source " + outside.string() + " is not inside the projects folder"},
      {entry("v1", (app_.paths_.app_data / "projects/../../elsewhere/secret.txt").string(), "txt"), public_dir(),
       "asset `v1` source"},
      {entry("v1", "relative.mp4", "mp4"), public_dir(), "asset `v1` source"},
      {entry("v1", video, "mp4"), victim.string(), "publicDir `" + victim.string() + "` is not the public folder"},
      {entry("v1", video, "mp4"), "/", "publicDir `/` is not the public folder"},
      {entry("v1", video, "mp4"), (public_dir() / "..").string(), "publicDir"},
      {entry("v1", video, "mp4"), "public", "publicDir `public` is not an absolute folder path"},
  };
  // Two cases look right as text but lead elsewhere: data/projects/../../elsewhere climbs out of
  // projects and then data, ending at root_/elsewhere, and public/.. is the bundle folder itself.
  // A plain prefix comparison would let the first one through.
  for (const auto& c : cases) {
    Reply r = call("stage_export_assets", {{"assets", c.assets}, {"publicDir", c.public_dir}});
    EXPECT_FALSE(r.ok) << c.assets.dump();
    EXPECT_EQ(body(r).get<std::string>().rfind(c.error_start, 0), 0u) << body(r) << " for " << c.assets.dump();
  }
  // The victim folder has an export-assets folder just like a real public folder, so it is the
  // check of publicDir that keeps its content in place.
  Reply cleanup = call("cleanup_export_assets", {{"publicDir", victim.string()}});
  EXPECT_FALSE(cleanup.ok);
  EXPECT_EQ(read(victim / "export-assets/keep.txt"), "keep");
  EXPECT_EQ(read(public_dir() / "export-assets/keep.txt"), "keep") << "a refused call removes nothing";
  // No target may appear either, so the checks have to come before the first link is made.
  EXPECT_FALSE(fs::exists(public_dir() / "export-assets/v1.mp4"));
  EXPECT_FALSE(fs::exists(public_dir() / "export-assets/v1.txt"));

  // A folder standing where a staged file goes is reported, never removed.
  write(public_dir() / "export-assets/v1.mp4/inner.txt", "inner");
  // The write above made v1.mp4 a folder, because it creates the parents of inner.txt. Clearing
  // the way for the staged file would destroy that content.
  Reply blocked =
      call("stage_export_assets", {{"assets", entry("v1", video, "mp4")}, {"publicDir", public_dir().string()}});
  EXPECT_FALSE(blocked.ok);
  EXPECT_EQ(read(public_dir() / "export-assets/v1.mp4/inner.txt"), "inner");
}

TEST_F(ExportCommands, OpenShowsTheFolderOfAPath) {
  // A stand-in opener records the folder it was given.
  const fs::path log = root_ / "opened.txt";
  const fs::path opener = root_ / "opener.sh";
  // printf '%s' adds no line end, so the log can be compared with the path exactly. The log path
  // stands in single quotes inside the script and so must not contain one itself.
  write(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + log.string() + "'\n");
  // The opener is started as a program, so the script needs the execute bit.
  fs::permissions(opener, fs::perms::owner_all);
  write(root_ / "dir/file.mp4", "x");
  // The log is a FIFO: reading it waits for the opener to write.
  ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
  // Opening the FIFO blocks until the script opens its end, and the read ends when the script
  // closes it, so each call returns just its own output. An error has to return before the read,
  // since with no writer the read would wait forever.
  auto opened = [&](const std::string& path) -> std::string {
    auto r = exports::open_folder_with(opener.string(), path);
    if (!r) return "error: " + r.error().text;
    return read(log);
  };
  // An existing folder is shown itself, while a file gives its parent. A path that does not exist
  // yet, such as not-yet.gif, is treated like a file, and "/" stands for itself as it has no
  // parent to go to.
  EXPECT_EQ(opened((root_ / "dir/file.mp4").string()), (root_ / "dir").string());
  EXPECT_EQ(opened((root_ / "dir").string()), (root_ / "dir").string());
  EXPECT_EQ(opened((root_ / "dir/not-yet.gif").string()), (root_ / "dir").string());
  EXPECT_EQ(opened("/"), "/");
  EXPECT_EQ(opened(""), "error: no parent dir");
  EXPECT_EQ(opened("dir/file.mp4"), "error: path `dir/file.mp4` is not absolute");
  // A failed start has to come back as an error to the caller, so the opener cannot be launched
  // without its result being looked at.
  auto missing = exports::open_folder_with((root_ / "no-such-opener").string(), "/");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().text.find("failed to start"), std::string::npos);
}

TEST_F(ExportCommands, ProjectRootIsTheCheckoutNamingTheRenderer) {
  // The search goes upwards from sub/deeper. The package.json in sub holds the renderer's name
  // only as the start of a longer string, so it must be passed over; the one in checkout has the
  // name complete between quotes.
  write(root_ / "checkout/package.json", R"({"bin":{"vellorand-render":"x"}})");
  write(root_ / "checkout/sub/package.json", R"({"name":"vellorand-render-not-quoted-alone"})");
  fs::create_directories(root_ / "checkout/sub/deeper");
  EXPECT_EQ(exports::project_root_from(root_ / "checkout/sub/deeper"), root_ / "checkout");
  fs::create_directories(root_ / "plain/sub");
  // With no matching package.json the start folder itself is the answer, not an error.
  EXPECT_EQ(exports::project_root_from(root_ / "plain/sub"), root_ / "plain/sub");
  // The command takes no start folder, so its answer depends on the surroundings of the test
  // process and just the type is checked.
  Reply r = call("vellorand_project_root", Json::object());
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(body(r).is_string());
}

}  // namespace
}  // namespace vellorand
