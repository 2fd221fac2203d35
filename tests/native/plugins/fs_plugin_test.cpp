/*
 * Drives the fs plugin by command name on real files in the folders of a TestApp, then checks both
 * the reply and the disk. Plain arguments travel as JSON through call, file content as raw bytes
 * through call_bytes. Commands that open something return an id, which later calls pass back until
 * it is closed or the plugin exits. One test needs a file to change in the middle of a command, so
 * close is replaced for the whole test program and passes calls straight on unless it is armed.
 */
#include "src/lib/plugins/plugins.hpp"

#include "tests/native/plugins/test_app.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>

// A fault injector for the window between a check and an open: while armed, the first close(2) of a
// descriptor of `swap_at` renames `swap_in` over it.
namespace {
// The flag is atomic because close can run on any thread. The two strings are plain, so they have
// to be set before the flag is raised and left alone while it is up.
std::atomic<bool> swap_armed{false};
std::string swap_at, swap_in;
}  // namespace

// Being defined in the program itself, this takes the place of the C library's close for the code
// linked into it. It has to keep close's normal result for every descriptor, including those of
// unrelated code.
extern "C" int close(int fd) {
  if (swap_armed.load()) {
    char link[PATH_MAX];
    // The descriptor must still be open here, since /proc/self/fd loses the entry once it is
    // closed. readlink writes no terminating NUL, so the string is built from the returned length.
    ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link);
    // The path is compared first, so closing some other file does not use up the trigger. The
    // exchange then lets a single thread do the rename, even if two close the file at once.
    if (n > 0 && std::string(link, static_cast<std::size_t>(n)) == swap_at && swap_armed.exchange(false))
      ::rename(swap_in.c_str(), swap_at.c_str());
  }
  // Goes to the kernel directly, as calling close here would call this function again without end.
  return static_cast<int>(::syscall(SYS_close, fd));
}

namespace vellorand::plugins {
namespace {
namespace fs = std::filesystem;
using namespace vellorand::testing;

// The mask 07777 keeps the setuid, setgid and sticky bits along with the permissions, so an
// unwanted special bit shows up in a comparison. A missing file gives 0.
mode_t mode_of(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Gives the same bytes on each run, so a failure can be repeated. The i / 7 term stretches the
// repeat from 256 to 896 bytes, which makes misplaced blocks easier to notice. Byte 7, for
// example, is 7 * 131 + 1 = 918, and its low eight bits give 150.
std::string binary_blob(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
  return s;
}

TEST(FsPlugin, BinaryRoundTripThroughRawBytes) {
  TestApp app;
  Plugin fsp = make_fs_plugin(app);
  const std::string path = (app.paths().app_data / "projects/p/media.bin").string();
  ASSERT_TRUE(
      call(fsp, "mkdir", {{"path", (app.paths().app_data / "projects/p").string()}, {"options", {{"recursive", true}}}})
          .ok);

  // The extra 17 bytes keep the length off a round block size, so a short last block has to be
  // handled as well.
  const std::string blob = binary_blob(3 * 1024 * 1024 + 17);  // zeros, 0xff and invalid UTF-8 included
  auto written = call_bytes(fsp, "write_file", blob, {{"path", path}});
  ASSERT_TRUE(written.ok) << error_text(written);
  auto read = call(fsp, "read_file", {{"path", path}});
  ASSERT_TRUE(read.ok) << error_text(read);
  // Index 1 is the second kind of body, the raw one, so the content did not travel as JSON.
  EXPECT_TRUE(read.body.index() == 1);
  EXPECT_EQ(bytes(read), blob);

  // Appending, and the text variants with a base folder.
  ASSERT_TRUE(call_bytes(fsp, "write_text_file",
                         "{\"a\":", {{"path", "projects/p/project.json"}, {"options", {{"baseDir", "AppData"}}}})
                  .ok);
  // Without `append` this write would replace the first part. The two calls together give {"a":
  // and 1}, read back below through the absolute path, which shows that baseDir leads to the same
  // file.
  ASSERT_TRUE(call_bytes(fsp, "write_text_file", "1}",
                         {{"path", "projects/p/project.json"}, {"options", {{"baseDir", "AppData"}, {"append", true}}}})
                  .ok);
  auto text = call(fsp, "read_text_file", {{"path", (app.paths().app_data / "projects/p/project.json").string()}});
  ASSERT_TRUE(text.ok);
  EXPECT_EQ(bytes(text), "{\"a\":1}");
}

TEST(FsPlugin, FileOperations) {
  TestApp app;
  Plugin fsp = make_fs_plugin(app);
  const fs::path dir = app.paths().app_data / "projects/q";
  auto at = [&](const char* name) { return (dir / name).string(); };

  EXPECT_EQ(json(call(fsp, "exists", {{"path", dir.string()}})), false);
  ASSERT_TRUE(call(fsp, "mkdir", {{"path", dir.string()}, {"options", {{"recursive", true}}}}).ok);
  EXPECT_FALSE(call(fsp, "mkdir", {{"path", dir.string()}}).ok);  // exists already
  EXPECT_EQ(json(call(fsp, "exists", {{"path", dir.string()}})), true);

  ASSERT_TRUE(call_bytes(fsp, "write_file", "12345", {{"path", at("a.json.tmp")}}).ok);
  ASSERT_TRUE(call(fsp, "rename", {{"oldPath", at("a.json.tmp")}, {"newPath", at("a.json")}}).ok);
  ASSERT_TRUE(call(fsp, "copy_file", {{"fromPath", at("a.json")}, {"toPath", at("b.json")}}).ok);
  ASSERT_TRUE(call(fsp, "mkdir", {{"path", at("sub")}}).ok);

  auto listing = json(call(fsp, "read_dir", {{"path", dir.string()}}));
  // A folder listing has no promised order, so entries are compared by name through a map.
  std::map<std::string, bool> is_dir;
  for (const auto& e : listing) is_dir[e["name"].get<std::string>()] = e["isDirectory"].get<bool>();
  EXPECT_EQ(is_dir, (std::map<std::string, bool>{{"a.json", false}, {"b.json", false}, {"sub", true}}));

  auto info = json(call(fsp, "stat", {{"path", at("b.json")}}));
  EXPECT_EQ(info["size"], 5);
  EXPECT_EQ(info["isFile"], true);
  // For a folder the size is the sum of its content: a.json and b.json have 5 bytes each and sub
  // is empty, so 10.
  EXPECT_EQ(json(call(fsp, "size", {{"path", dir.string()}})), 10);
  ASSERT_TRUE(call(fsp, "truncate", {{"path", at("b.json")}, {"len", 2}}).ok);
  EXPECT_EQ(bytes(call(fsp, "read_file", {{"path", at("b.json")}})), "12");

  EXPECT_FALSE(call(fsp, "remove", {{"path", dir.string()}}).ok);  // not empty
  ASSERT_TRUE(call(fsp, "remove", {{"path", dir.string()}, {"options", {{"recursive", true}}}}).ok);
  EXPECT_FALSE(fs::exists(dir));
}

TEST(FsPlugin, InvalidUtf8FileNamesAreListedAsValidJson) {
  TestApp app;
  Plugin fsp = make_fs_plugin(app);
  const fs::path dir = app.paths().app_data / "projects/names";
  const std::string fffd = "\xef\xbf\xbd";
  // Maps the bytes on disk to the name the page should see, with one U+FFFD for each invalid byte:
  // three, two and four of them.
  const std::map<std::string, std::string> names = {
      {"s\xed\xa0\x80", "s" + fffd + fffd + fffd},             // an encoded surrogate
      {"o\xc0\xaf", "o" + fffd + fffd},                        // an overlong '/'
      {"p\xf4\x90\x80\x80", "p" + fffd + fffd + fffd + fffd},  // past U+10FFFF
  };
  fs::create_directories(dir);
  // Linux takes file names as bytes, so these can be created although they are not valid UTF-8.
  for (const auto& [raw, shown] : names) std::ofstream(dir / raw) << "x";

  auto reply = call(fsp, "read_dir", {{"path", dir.string()}});
  ASSERT_TRUE(reply.ok);
  std::string text;
  ASSERT_NO_THROW(text = std::get<Json>(reply.body).dump());  // the strict writer refuses invalid UTF-8
  std::set<std::string> listed;
  for (const auto& e : Json::parse(text)) listed.insert(e["name"].get<std::string>());
  std::set<std::string> expected;
  for (const auto& [raw, shown] : names) expected.insert(shown);
  EXPECT_EQ(listed, expected);
}

TEST(FsPlugin, FileHandlesAndLineReaders) {
  TestApp app;
  Plugin fsp = make_fs_plugin(app);
  Plugin resources = make_resources_plugin();
  const std::string path = (app.paths().temp / "handle.bin").string();

  auto rid = json(call(fsp, "create", {{"path", path}}));
  ASSERT_TRUE(rid.is_number_integer());
  EXPECT_EQ(json(call_bytes(fsp, "write", std::string("ab\0cdef", 7), {{"rid", rid}})), 7);
  // Whence 2 counts from the end: the file has 7 bytes, so -4 leads to 7 - 4 = 3, where "cdef"
  // begins. The NUL at index 2 counts as an ordinary byte.
  EXPECT_EQ(json(call(fsp, "seek", {{"rid", rid}, {"offset", -4}, {"whence", 2}})), 3);
  EXPECT_EQ(bytes(call(fsp, "read", {{"rid", rid}, {"len", 100}})), "cdef");
  EXPECT_EQ(bytes(call(fsp, "read", {{"rid", rid}, {"len", 100}})), "");  // end of file
  ASSERT_TRUE(call(fsp, "ftruncate", {{"rid", rid}, {"len", 2}}).ok);
  EXPECT_EQ(json(call(fsp, "fstat", {{"rid", rid}}))["size"], 2);
  EXPECT_FALSE(call(fsp, "read", {{"rid", rid}, {"len", -1}}).ok);
  // The id came from the fs plugin but is closed through the resources plugin, so both have to
  // work on the same set of open resources.
  ASSERT_TRUE(call(resources, "close", {{"rid", rid}}).ok);
  EXPECT_EQ(error_text(call(fsp, "read", {{"rid", rid}, {"len", 1}})), "resource " + rid.dump() + " is not open");
  EXPECT_FALSE(call(resources, "close", {{"rid", rid}}).ok);

  // Opening for reading only refuses writes; opening outside the scope is refused before anything opens.
  auto ro = json(call(fsp, "open", {{"path", path}}));
  EXPECT_FALSE(call_bytes(fsp, "write", "x", {{"rid", ro}}).ok);
  EXPECT_EQ(error_text(call(fsp, "open", {{"path", "/etc/passwd"}})), "forbidden path: /etc/passwd");
  EXPECT_FALSE(call(fsp, "open", {{"path", (app.paths().temp / "none").string()}}).ok);  // no create flag

  std::ofstream(app.paths().temp / "lines.txt") << "one\r\ntwo\n\nlast";
  auto lines = json(call(fsp, "read_text_file_lines", {{"path", (app.paths().temp / "lines.txt").string()}}));
  std::vector<Json> got;
  // A null answer marks the end and stops the loop. An empty line comes back as "" and so does not
  // end it early.
  for (Json line; !(line = json(call(fsp, "read_text_file_lines_next", {{"rid", lines}}))).is_null();)
    got.push_back(line);
  // Both kinds of line end are cut off, and the last line counts although it has none.
  EXPECT_EQ(got, (std::vector<Json>{"one", "two", "", "last"}));
  EXPECT_FALSE(call(fsp, "read_text_file_lines_next", {{"rid", lines}}).ok);  // closed at the end
}

TEST(FsPlugin, WatchReportsChangesToTheCallingWindow) {
  TestApp app;
  Plugin fsp = make_fs_plugin(app);
  const fs::path dir = app.paths().temp / "watched";
  fs::create_directories(dir);
  // Builds a condition for wait_for that holds once one event matches in name, type, path and
  // receiving window. It captures by value, so it does not hang on the caller's temporary strings.
  auto has = [](const std::string& event, const std::string& type, const std::string& path) {
    return [=](const std::vector<SentEvent>& events) {
      for (const auto& e : events)
        if (e.event == event && e.payload["type"] == type && e.window == "record-controls")
          for (const auto& p : e.payload["paths"])
            if (p == path) return true;
      return false;
    };
  };

  auto now = json(call(fsp, "watch", {{"paths", {dir.string()}}, {"eventId", "w1"}}, "record-controls"));
  ASSERT_TRUE(now.is_number_integer()) << now.dump();
  std::ofstream(dir / "a.txt") << "x";
  EXPECT_TRUE(app.wait_for(has("fs:watch:w1", "create", (dir / "a.txt").string())));

  // Recursive with a delay: changes in a folder created after the start arrive as one batch.
  auto batched = json(call(
      fsp, "watch", {{"paths", {dir.string()}}, {"eventId", "w2"}, {"options", {{"recursive", true}, {"delayMs", 50}}}},
      "record-controls"));
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "sub/b.txt") << "y";
  // With a delay the changes are merged and reported with the type "any", unlike the "create" of
  // the immediate watcher above.
  EXPECT_TRUE(app.wait_for(has("fs:watch:w2", "any", (dir / "sub/b.txt").string())));

  ASSERT_TRUE(call(fsp, "unwatch", {{"rid", now}}).ok);
  // An id is gone after the first unwatch, so using it again is an error and not a silent success.
  EXPECT_FALSE(call(fsp, "unwatch", {{"rid", now}}).ok);
  EXPECT_EQ(error_text(call(fsp, "watch", {{"paths", {"/etc"}}, {"eventId", "w3"}})), "forbidden path: /etc");
  fsp.on_exit();  // ends the remaining watcher
  // Leaving the app has released the id of the second watcher, though nobody called unwatch for
  // it.
  EXPECT_FALSE(call(fsp, "unwatch", {{"rid", batched}}).ok);
}

TEST(FsPlugin, CreatedFilesGetOnlyPermissionBitsWithinTheUmask) {
  TestApp app;
  Plugin fsp = make_fs_plugin(app);
  Plugin resources = make_resources_plugin();
  const fs::path dir = app.paths().temp;
  // The umask belongs to the whole process and differs between shells, so it is fixed at 022 to
  // make the expected modes hold everywhere. The old value is put back at the end for the tests
  // that follow.
  mode_t saved = ::umask(022);
  std::ofstream(dir / "setuid-source") << "x";
  ::chmod((dir / "setuid-source").c_str(), 04755);

  // The expected mode is the requested one without its special bits and without the umask's bits:
  // 07777 becomes 0777 and then 0755, while 02666 becomes 0666 and then 0644. For the copy, the
  // source's 04755 takes the place of a requested mode.
  struct Case {
    const char* name;
    std::function<ipc::Reply()> make;
    mode_t expected;
  } cases[] = {
      {"write_file",
       [&] {
         return call_bytes(fsp, "write_file", "x", {{"path", (dir / "w").string()}, {"options", {{"mode", 04755}}}});
       },
       0755},
      {"write_text_file",
       [&] {
         return call_bytes(fsp, "write_text_file", "x",
                           {{"path", (dir / "t").string()}, {"options", {{"mode", 07777}}}});
       },
       0755},
      {"open",
       [&] {
         return call(
             fsp, "open",
             {{"path", (dir / "o").string()}, {"options", {{"write", true}, {"create", true}, {"mode", 02666}}}});
       },
       0644},
      {"mkdir",
       [&] {
         return call(fsp, "mkdir", {{"path", (dir / "d").string()}, {"options", {{"mode", 07777}}}});
       },
       0755},
      {"copy_file",
       [&] {
         return call(fsp, "copy_file",
                     {{"fromPath", (dir / "setuid-source").string()}, {"toPath", (dir / "c").string()}});
       },
       0755},
  };
  // Matched to the cases by position, so a new case needs its file name at the same index.
  const char* files[] = {"w", "t", "o", "d", "c"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto reply = cases[i].make();
    EXPECT_TRUE(reply.ok) << cases[i].name << ": " << error_text(reply);
    // The other commands finish with their file; open leaves a handle behind that has to be
    // closed.
    if (reply.ok && std::string(cases[i].name) == "open") call(resources, "close", {{"rid", json(reply)}});
    EXPECT_EQ(mode_of(dir / files[i]), cases[i].expected) << cases[i].name;
  }
  ::umask(saved);
}

TEST(FsPlugin, APipeSwappedInAfterTheCheckIsNeverRead) {
  TestApp app;
  Plugin fsp = make_fs_plugin(app);
  const fs::path file = app.paths().temp / "lines.txt";
  const fs::path pipe = app.paths().temp / "pipe";
  std::ofstream(file) << "from the file\n";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Held open for writing, so a read of the pipe neither waits nor ends: it shows what was read.
  int writer = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  // This text sits in the pipe as a marker: if the plugin reads the pipe after all, the comparison
  // below shows it instead of hanging. The 14 is the length including the line end.
  ASSERT_EQ(::write(writer, "from the pipe\n", 14), 14);

  swap_at = file.string();
  swap_in = pipe.string();
  // Raised right before the call, so the first close of lines.txt triggers the swap. Code that
  // opens the file to check it, closes it and opens the path again would then get the pipe; code
  // that reads from the descriptor it checked still gets the file.
  swap_armed = true;
  auto rid = call(fsp, "read_text_file_lines", {{"path", file.string()}});
  // Lowered before anything else runs, so that closing the reader later does not move the pipe
  // over the file.
  swap_armed = false;
  ASSERT_TRUE(rid.ok) << error_text(rid);
  EXPECT_EQ(json(call(fsp, "read_text_file_lines_next", {{"rid", json(rid)}})), "from the file");
  ::close(writer);

  // Copies open each side once, refuse a pipe without waiting for it, and never empty the source.
  fs::remove(pipe);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::ofstream(file) << "kept";
  // In the pair of file with itself, opening the target with truncation would empty the source
  // before a byte was read. The read after the loop checks that the content is still there.
  for (const auto& [from, to] : {std::pair{file, pipe}, {pipe, file}, {file, file}}) {
    auto r = call(fsp, "copy_file", {{"fromPath", from.string()}, {"toPath", to.string()}});
    EXPECT_FALSE(r.ok) << from << " -> " << to;
  }
  EXPECT_EQ(bytes(call(fsp, "read_file", {{"path", file.string()}})), "kept");
}

TEST(FsPlugin, FailuresAreTexts) {
  TestApp app;
  Plugin fsp = make_fs_plugin(app);
  const std::string missing = (app.paths().app_data / "projects/none/project.json").string();
  auto r = call(fsp, "read_text_file", {{"path", missing}});
  ASSERT_FALSE(r.ok);
  // The message has to carry both the path and the system's reason, since the page gets nothing
  // but this text.
  EXPECT_NE(error_text(r).find(missing), std::string::npos);
  EXPECT_NE(error_text(r).find("No such file or directory"), std::string::npos);
  EXPECT_FALSE(call(fsp, "remove", {{"path", missing}}).ok);

  EXPECT_EQ(error_text(call(fsp, "read_text_file", {{"path", "/etc/passwd"}})), "forbidden path: /etc/passwd");
  // The home folder itself is refused, although files directly inside it can be written, as the
  // last test shows with notes.txt.
  EXPECT_EQ(error_text(call(fsp, "exists", {{"path", app.paths().home.string()}})),
            "forbidden path: " + app.paths().home.string());
  // A copy may not leave the scope on either side.
  fs::create_directories(app.paths().app_data / "projects");
  std::ofstream(app.paths().app_data / "projects/in.txt") << "x";
  EXPECT_FALSE(call(fsp, "copy_file",
                    {{"fromPath", (app.paths().app_data / "projects/in.txt").string()}, {"toPath", "/tmp/out.txt"}})
                   .ok);
  EXPECT_FALSE(
      call(fsp, "copy_file", {{"fromPath", "/etc/hostname"}, {"toPath", (app.paths().app_data / "h").string()}}).ok);

  // A missing key and a value of the wrong type give different texts, and both name the argument
  // and the command.
  EXPECT_EQ(error_text(call(fsp, "read_file", Json::object())),
            "invalid args `path` for command `read_file`: command read_file missing required key path");
  EXPECT_EQ(error_text(call(fsp, "read_file", {{"path", 3}})),
            "invalid args `path` for command `read_file`: invalid type: integer `3`, expected a string");
  // The same path is within reach of the default window, so this refusal comes from the label
  // "helper".
  EXPECT_EQ(error_text(call(fsp, "read_file", {{"path", missing}}, "helper")),
            "Command plugin:fs|read_file not allowed by ACL");
  EXPECT_FALSE(call(fsp, "write_file", {{"path", (app.paths().app_data / "x").string()}}).ok);  // no data
}

}  // namespace
// Checks that the render worker and the bundled binaries cannot be written, read or removed by the
// page even when the install folder lies inside an area it may use. Being inside the home folder
// must not outweigh that rule.
TEST(FsPlugin, TheAppsOwnProgramsAreOutOfReachWhereverItIsInstalled) {
  TestApp app;
  // Installed under the user's home (a per-user install), so its files lie inside the fs scope.
  app.mutable_paths().resource = app.paths().home / ".local/lib/vellorand";
  const fs::path worker = app.paths().resource / "resources/render/worker";
  fs::create_directories(worker.parent_path());
  std::ofstream(worker) << "// the render worker\n";
  fs::create_directories(app.paths().resource / "binaries");
  fs::create_symlink(app.paths().resource / "binaries", app.paths().home / "bins");  // a way in from outside
  // Made after the resource path was changed, so the result is the same whether the plugin reads
  // the paths now or at each call.
  Plugin fsp = make_fs_plugin(app);

  // The third path goes through the link in the home folder, so comparing its text with the
  // install folder would miss it. No binaries/node exists on disk, so the refusal must not depend
  // on the file being there.
  for (const fs::path& path : {worker, app.paths().resource / "binaries/node", app.paths().home / "bins/node"}) {
    auto written = call_bytes(fsp, "write_file", "#!/bin/sh\n", {{"path", path.string()}});
    EXPECT_FALSE(written.ok) << path;
    // The message repeats the path as the caller gave it, so for the linked name it does not
    // reveal where the link leads.
    EXPECT_EQ(json(written), "forbidden path: " + path.string());
    EXPECT_FALSE(call(fsp, "remove", {{"path", path.string()}}).ok) << path;
  }
  EXPECT_FALSE(call(fsp, "read_file", {{"path", worker.string()}}).ok);
  // The rest of the home folder is the page's as before, the install folder's other files too.
  EXPECT_TRUE(call_bytes(fsp, "write_file", "x", {{"path", (app.paths().home / "notes.txt").string()}}).ok);
  // Paired with the refusals above, this shows that the rule covers particular parts of the
  // install folder and not the whole of it.
  EXPECT_TRUE(call_bytes(fsp, "write_file", "x", {{"path", (app.paths().resource / "notes.txt").string()}}).ok);
}

}  // namespace vellorand::plugins
