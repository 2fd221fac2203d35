// Recordings of a real X server (Xvfb at 1280 × 720) through the application's command table,
// driven with xdotool and checked with ffprobe and decoded pixels.
#include "fakes.hpp"
#include "test_support.hpp"
#include "x11_paint.hpp"
#include "xvfb_server.hpp"

#include "src/app_commands/app_commands.hpp"
#include "src/lib/ipc/dispatcher.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>

#include <algorithm>
#include <fstream>
#include <sstream>

extern char** environ;

using namespace vellorand;
using namespace vellorand::screen_record;
using namespace vellorand::screen_record::testing;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// Shared by the suite's tests: set before the first one and deleted after the last.
Xvfb* server = nullptr;

// A failed assertion here leaves only this helper; the calling test records the failure and runs
// on.
void paint_background(unsigned long rgb) { ASSERT_TRUE(paint_root_window(rgb)); }

// Finds direct children of this process named ffmpeg by reading /proc. An exited child stays
// listed until it is reaped, so an empty result means that encoders have been both ended and
// waited for.
std::vector<pid_t> ffmpeg_children() {
  std::vector<pid_t> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Skips entries that are not processes and processes that went away during the scan.
    if (!std::getline(stat, line)) continue;
    // The name may itself hold spaces or parentheses, so its end is the last closing one on the
    // line.
    auto close_paren = line.rfind(')');
    auto open_paren = line.find('(');
    if (close_paren == std::string::npos || open_paren == std::string::npos) continue;
    // Skips the parenthesis and the space after it: "4242 (ffmpeg) S 4200 ..." leaves "S 4200
    // ...", giving state S and parent 4200.
    std::istringstream rest(line.substr(close_paren + 2));
    char state;
    pid_t ppid;
    rest >> state >> ppid;
    if (ppid == getpid() && line.substr(open_paren + 1, close_paren - open_paren - 1) == "ffmpeg")
      out.push_back(std::stoi(entry.path().filename().string()));
  }
  return out;
}

// Lists the MP4's outermost box types in file order, jumping from header to header without reading
// contents. A header is a big-endian 32-bit size, which counts the header too, and a four-letter
// type: for size 32, 8 bytes are read and 24 skipped.
std::vector<std::string> top_level_boxes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<std::string> boxes;
  unsigned char head[8];
  while (f.read(reinterpret_cast<char*>(head), 8)) {
    uint64_t size = (uint64_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
    boxes.emplace_back(reinterpret_cast<char*>(head + 4), 4);
    // Size 1 means that the real size follows as 64 bits, so 16 header bytes have been read by the
    // time of the seek.
    if (size == 1) {
      unsigned char big[8];
      f.read(reinterpret_cast<char*>(big), 8);
      size = 0;
      for (unsigned char b : big) size = (size << 8) | b;
      f.seekg(static_cast<std::streamoff>(size - 16), std::ios::cur);
    } else if (size < 8) {
      // Size 0 marks a box running to the end of the file, and 2 to 7 could not hold the header.
      // Either way there is no next box to find, and this one's type is already listed.
      break;
    } else {
      f.seekg(static_cast<std::streamoff>(size - 8), std::ios::cur);
    }
  }
  return boxes;
}

class X11Recording : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new Xvfb("1280x720x24");
    ASSERT_FALSE(server->display().empty()) << "Xvfb did not start";
    // Replaces any display already set, so the painting, xdotool and the recorder all meet on the
    // test server instead of a real desktop.
    setenv("DISPLAY", server->display().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    register_app_commands(dispatcher, app, state);
    // The server outlives each test, so the colour left by the previous one is wiped first.
    paint_background(0x000000);
  }

  ipc::Reply call(const std::string& command, Json args = Json::object()) {
    ipc::Invocation inv;
    inv.command = command;
    inv.window = "main";
    inv.payload = std::move(args);
    return dispatcher.handle(inv);
  }
  // Serves results and error messages alike; std::get throws if the reply holds anything but JSON.
  static const Json& body(const ipc::Reply& r) { return std::get<Json>(r.body); }
  // Lists everything in the folder, so a leftover partial file would show up too.
  std::vector<std::string> recordings() const { return temp.entries(); }

  // Declared first and so destroyed last: the folder outlasts the app handle that was given its
  // path.
  TempDir temp;
  RecordingAppHandle app{temp.path()};
  ScreenRecordState state;
  ipc::Dispatcher dispatcher;
};

Json start_args(uint32_t display_id) { return Json{{"displayId", display_id}, {"fps", 30}, {"scaleFactor", 1}}; }

}  // namespace

TEST_F(X11Recording, RecordsTheScreenTheMouseAndTheClicks) {
  auto list = call("screen_record_list_displays");
  ASSERT_TRUE(list.ok);
  ASSERT_EQ(body(list).size(), 1u);
  Json display = body(list)[0];
  const uint32_t id = display["id"];
  // The id and name are left out of the comparison. The dump then checks the key order as well as
  // the values, since the JSON type keeps insertion order.
  display.erase("id");
  display.erase("name");
  EXPECT_EQ(display.dump(), R"({"width":1280,"height":720,"originX":0,"originY":0,"isPrimary":true})");

  paint_background(0xff0000);
  // Parks the pointer elsewhere, so the later move to 200,150 is a real change of position.
  shell_output("xdotool mousemove 1 1");
  auto started = call("screen_record_start", start_args(id));
  ASSERT_TRUE(started.ok) << body(started);
  EXPECT_TRUE(body(started).is_null());
  auto busy = call("screen_record_start", start_args(id));
  EXPECT_FALSE(busy.ok);
  EXPECT_EQ(body(busy), "Recording already in progress");

  // getmouselocation answers only after the server has handled the moves and clicks before it.
  shell_output(
      "xdotool mousemove 200 150 click 1 click 3 click 2 click 4 mousedown 1 mousemove 300 200 mouseup 1 "
      "getmouselocation");
  // Blue is painted only once ticks have arrived, so the recording opens on red and ends on blue,
  // as the colour checks below expect.
  ASSERT_TRUE(app.wait_for("screen-record:tick", 2, 10s));
  paint_background(0x0000ff);
  ASSERT_TRUE(app.wait_for("screen-record:tick", 12, 20s));

  auto stopped = call("screen_record_stop");
  ASSERT_TRUE(stopped.ok) << body(stopped);
  const Json& r = body(stopped);
  EXPECT_EQ(r["width"], 1280);
  EXPECT_EQ(r["height"], 720);
  EXPECT_EQ(r["fps"], 30);
  EXPECT_EQ(r["cropXLogical"], 0.0);
  EXPECT_EQ(r["cropYLogical"], 0.0);

  // The track may hold other samples in between, so both positions are searched for anywhere in
  // it.
  bool saw_move = false, saw_drag_end = false;
  for (const auto& s : r["cursorTrack"]) {
    saw_move |= s["x"] == 200.0 && s["y"] == 150.0;
    saw_drag_end |= s["x"] == 300.0 && s["y"] == 200.0;
  }
  EXPECT_TRUE(saw_move) << r["cursorTrack"];
  EXPECT_TRUE(saw_drag_end) << r["cursorTrack"];
  std::vector<std::string> clicks;
  for (const auto& c : r["clicks"])
    clicks.push_back(c["button"].get<std::string>() + " " + c["kind"].get<std::string>() + " " +
                     std::to_string(c["x"].get<int>()) + "," + std::to_string(c["y"].get<int>()));
  // X buttons 1, 2 and 3 are left, middle and right. Button 4 is the scroll wheel and must leave
  // no entry. The last pair is the drag, pressed at 200,150 and released at 300,200.
  EXPECT_EQ(clicks, (std::vector<std::string>{"left down 200,150", "left up 200,150", "right down 200,150",
                                              "right up 200,150", "middle down 200,150", "middle up 200,150",
                                              "left down 200,150", "left up 300,200"}));

  // Zero stands for no earlier tick, so the first one has no gap to check.
  uint32_t previous = 0;
  for (const auto& e : app.events()) {
    const uint32_t t = e.payload["elapsedMs"];
    if (previous != 0) {
      EXPECT_GE(t - previous, 250u);
    }
    previous = t;
  }

  const std::string path = r["outputPath"];
  EXPECT_EQ(std::filesystem::path(path).parent_path(), temp.path());
  const std::string probe = shell_output(
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
      "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames -of default=noprint_wrappers=1 '" +
      path + "'");
  for (const char* line :
       {"codec_name=h264\n", "pix_fmt=yuv420p\n", "width=1280\n", "height=720\n", "r_frame_rate=30/1\n"})
    EXPECT_NE(probe.find(line), std::string::npos) << line << probe;
  const auto at = probe.find("nb_read_frames=");
  ASSERT_NE(at, std::string::npos);
  // 15 is the length of "nb_read_frames=", and stod stops at the line's end.
  const double frames = std::stod(probe.substr(at + 15));
  // Frames must keep pace with the clock: 4000 ms at 30 fps expects 120 frames, give or take 2.4.
  const double expected = r["durationMs"].get<double>() * 30 / 1000;
  EXPECT_NEAR(frames, expected, expected * 0.02) << probe;

  const auto boxes = top_level_boxes(path);
  const auto moov = std::find(boxes.begin(), boxes.end(), "moov"), mdat = std::find(boxes.begin(), boxes.end(), "mdat");
  ASSERT_TRUE(moov != boxes.end() && mdat != boxes.end());
  // With the index (moov) ahead of the media data (mdat), a player can start before it has the
  // whole file.
  EXPECT_LT(moov, mdat);

  const auto colours = frame_colours(path);
  ASSERT_EQ(colours.size(), static_cast<size_t>(frames));
  // The limits are loose because conversion to yuv420p and lossy encoding shift pure colours a
  // little.
  EXPECT_GT(colours.front().r, 200);
  EXPECT_LT(colours.front().b, 60);
  EXPECT_GT(colours.back().b, 200);
  EXPECT_LT(colours.back().r, 60);

  auto again = call("screen_record_stop");
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(body(again), "No active recording");
  EXPECT_TRUE(ffmpeg_children().empty());
}

TEST_F(X11Recording, RecordsARegionAtAnEvenSize) {
  // A crop given as an array needs four numbers. Three are refused while the arguments are read,
  // before a file appears in the folder.
  auto refused =
      call("screen_record_start", Json{{"displayId", 0}, {"fps", 30}, {"scaleFactor", 1}, {"crop", {10, 20, 300}}});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(body(refused),
            "invalid args `crop` for command `screen_record_start`: invalid length 3, expected struct CropRect with 4 "
            "elements");
  EXPECT_TRUE(recordings().empty());

  paint_background(0x00ff00);
  ::testing::internal::CaptureStderr();
  // The odd width 801 is rounded up to 802, since yuv420p shares colour samples between pairs of
  // pixels; 600 is even and stays. The crop's origin is reported as given.
  auto started = call("screen_record_start", Json{{"displayId", 0},
                                                  {"fps", 30},
                                                  {"scaleFactor", 1},
                                                  {"crop", {{"x", 100}, {"y", 50}, {"width", 801}, {"height", 600}}}});
  // Taken before the assertions, because a failed one returns early and would leave stderr
  // captured.
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(started.ok) << body(started);
  EXPECT_NE(log.find("[screen_record] output_frame_size=[802,600]\n"), std::string::npos) << log;
  ASSERT_TRUE(app.wait_for("screen-record:tick", 1, 10s));

  auto stopped = call("screen_record_stop");
  ASSERT_TRUE(stopped.ok) << body(stopped);
  const Json& r = body(stopped);
  EXPECT_EQ(r["width"], 802);
  EXPECT_EQ(r["height"], 600);
  EXPECT_EQ(r["cropXLogical"], 100.0);
  EXPECT_EQ(r["cropYLogical"], 50.0);
  const std::string size =
      shell_output("ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 '" +
                   r["outputPath"].get<std::string>() + "'");
  EXPECT_EQ(size, "802,600\n");
  EXPECT_GT(frame_colours(r["outputPath"]).front().g, 200);
}

TEST_F(X11Recording, CancelLeavesNoFileAndNoEncoder) {
  // A display id that is gone records the primary display.
  ASSERT_TRUE(call("screen_record_start", start_args(999)).ok);
  ASSERT_TRUE(app.wait_for("screen-record:tick", 1, 10s));
  // Shows that the helper does see a running encoder, which gives the empty list after the cancel
  // its meaning.
  EXPECT_EQ(ffmpeg_children().size(), 1u);
  auto cancelled = call("screen_record_cancel");
  ASSERT_TRUE(cancelled.ok);
  EXPECT_TRUE(body(cancelled).is_null());
  EXPECT_TRUE(recordings().empty());
  EXPECT_TRUE(ffmpeg_children().empty());
  // Unlike stop, cancel with nothing to cancel succeeds and returns null.
  EXPECT_TRUE(body(call("screen_record_cancel")).is_null());
}

TEST_F(X11Recording, AKilledEncoderEndsTheRecordingWithAnError) {
  ASSERT_TRUE(call("screen_record_start", start_args(0)).ok);
  ASSERT_TRUE(app.wait_for("screen-record:tick", 1, 10s));
  const auto encoders = ffmpeg_children();
  ASSERT_EQ(encoders.size(), 1u);
  kill(encoders[0], SIGKILL);
  // The pump meets the broken pipe on its next frame; the app must neither die nor hang.
  auto stopped = call("screen_record_stop");
  EXPECT_FALSE(stopped.ok);
  EXPECT_EQ(body(stopped), "ffmpeg failed while recording (killed by signal 9)");
  // The failed recording's partial file must be gone too.
  EXPECT_TRUE(recordings().empty());
  EXPECT_TRUE(ffmpeg_children().empty());
  // The next recording works.
  ASSERT_TRUE(call("screen_record_start", start_args(0)).ok);
  // Stops without waiting for a tick, so even a very short recording has to finish properly.
  EXPECT_TRUE(call("screen_record_stop").ok);
}

TEST_F(X11Recording, RecordsWithoutMouseTrackWhereTheServerHasNoRecordExtension) {
  // A second server beside the suite's own, with another screen size so that the result shows
  // which one was recorded.
  Xvfb bare("640x480x24", {"-extension", "RECORD"});
  ASSERT_FALSE(bare.display().empty());
  // Copied into a string, because the setenv below may invalidate the pointer that getenv returns.
  const std::string suite_display = getenv("DISPLAY");
  setenv("DISPLAY", bare.display().c_str(), 1);
  ::testing::internal::CaptureStderr();
  auto started = call("screen_record_start", start_args(0));
  // Kept for later instead of asserted here: a failure would return with DISPLAY still naming this
  // server, which ends with the test.
  const bool ticked = app.wait_for("screen-record:tick", 1, 10s);
  shell_output("xdotool mousemove 20 30 click 1");
  auto stopped = call("screen_record_stop");
  const std::string log = ::testing::internal::GetCapturedStderr();
  setenv("DISPLAY", suite_display.c_str(), 1);

  ASSERT_TRUE(started.ok) << body(started);
  EXPECT_TRUE(ticked);
  ASSERT_TRUE(stopped.ok) << body(stopped);
  // A width of 640 proves that the recorder followed DISPLAY to the second server.
  EXPECT_EQ(body(stopped)["width"], 640);
  EXPECT_EQ(body(stopped)["cursorTrack"], Json::array());
  EXPECT_EQ(body(stopped)["clicks"], Json::array());
  // The missing mouse track is only logged; the start itself still succeeds.
  EXPECT_NE(log.find("CGEventTap creation failed (Input Monitoring permission?)\n"), std::string::npos) << log;
}
