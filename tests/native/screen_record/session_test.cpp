// The recorder's commands through a fake windowing layer and the real ffmpeg.
#include "fakes.hpp"
#include "test_support.hpp"

#include "src/screen_record/commands.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace vellorand;
using namespace vellorand::screen_record;
using namespace vellorand::screen_record::testing;
using namespace std::chrono_literals;

namespace {

// Member order matters. Members are destroyed in reverse, so the state, declared last, ends a
// running recording while the app, the platform and the folder still exist. The lambda holds
// `this`: changing ffmpeg later affects the next start, and a Session must not be copied or moved.
struct Session {
  TempDir temp;
  std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
  RecordingAppHandle app{temp.path()};
  std::optional<std::filesystem::path> ffmpeg = std::filesystem::path("/usr/bin/ffmpeg");
  ScreenRecordState state{RecorderEnvironment{platform, [this](const AppPaths&) { return ffmpeg; }}};

  Result<Json> start(std::optional<CropRect> crop = {}, std::optional<PointF> origin = {}, uint32_t fps = 30,
                     uint32_t display = 5) {
    return screen_record_start(app, state, display, fps, 2.0f, crop, origin);
  }
  std::vector<std::string> recordings() const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    for (const auto& name : temp.entries())
      if (name.rfind("vellorand-rec-", 0) == 0) out.push_back(name);
    return out;
  }
};

}  // namespace

TEST(RecorderSession, ListsDisplaysOrTheMainDisplayWhenThereIsNone) {
  FakePlatform platform;
  // Sizes are reported in pixels, 2880 rather than 1440 points. An empty name is replaced by one
  // built from the id, and the origin -1280.5 is cut towards zero to -1280.
  platform.targets = {{1, "", 0, 0, 1440, 900, 2880, 1800, true},
                      {9, "Side", -1280.5, 0, 1280, 1024, 1280, 1024, false}};
  EXPECT_EQ(
      screen_record_list_displays(platform)->dump(),
      R"([{"id":1,"name":"Unknown Display 1","width":2880,"height":1800,"originX":0,"originY":0,"isPrimary":true},)"
      R"({"id":9,"name":"Side","width":1280,"height":1024,"originX":-1280,"originY":0,"isPrimary":false}])");
  platform.targets.clear();
  // With no display the list still has one entry, with id 0 and no size, rather than being empty
  // or an error.
  EXPECT_EQ(screen_record_list_displays(platform)->dump(),
            R"([{"id":0,"name":"Main display","width":0,"height":0,"originX":0,"originY":0,"isPrimary":true}])");
}

TEST(RecorderSession, RefusedStartsLeaveNothingBehind) {
  struct Case {
    const char* what;
    std::function<void(Session&)> arrange;
    std::optional<CropRect> crop;
    uint32_t fps;
    std::string error;
  };
  // The rows fail at different stages: display, permission, frame rate, crop, finding ffmpeg and
  // starting it. Refusing permission takes both flags, since a request could still grant what is
  // not yet granted. The crop at x = 100 lies beyond the 64-pixel fake display.
  const Case cases[] = {
      {"no display", [](Session& s) { s.platform->targets.clear(); }, {}, 30, "failed to build capturer: NotSupported"},
      {"capture refused",
       [](Session& s) { s.platform->capture_error = "PermissionNotGranted"; },
       {},
       30,
       "failed to build capturer: PermissionNotGranted"},
      {"permission refused",
       [](Session& s) { s.platform->granted = s.platform->grant_on_request = false; },
       {},
       30,
       "Permission demandée. Ouvre Réglages Système → Confidentialité et sécurité → Enregistrement de l'écran, "
       "active Vellorand, puis relance l'application."},
      {"fps 0", [](Session&) {}, {}, 0, "fps must be at least 1"},
      {"empty crop", [](Session&) {}, CropRect{10, 10, 0, 20}, 30, "Crop region is empty"},
      {"crop outside", [](Session&) {}, CropRect{100, 10, 20, 20}, 30, "Crop region lies outside the display"},
      {"no ffmpeg",
       [](Session& s) { s.ffmpeg.reset(); },
       {},
       30,
       "ffmpeg not found. Install via `brew install ffmpeg` or ship the sidecar bundle."},
      {"ffmpeg cannot start",
       [](Session& s) { s.ffmpeg = s.temp.path() / "missing-ffmpeg"; },
       {},
       30,
       "failed to spawn ffmpeg: No such file or directory"},
  };
  for (const auto& c : cases) {
    // A fresh session per row, so that one refusal cannot hide what another left behind.
    Session s;
    c.arrange(s);
    auto r = s.start(c.crop, {}, c.fps);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().text, c.error) << c.what;
    EXPECT_FALSE(s.state.active) << c.what;
    EXPECT_TRUE(s.recordings().empty()) << c.what;
    EXPECT_TRUE(no_children_left()) << c.what;
  }
}

TEST(RecorderSession, RecordsTheMouseAndFinishesTheFileOnce) {
  Session s;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(s.start(CropRect{2, 3, 21, 20}));
  // The capture ends here, so both log lines must be written before start returns.
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("[screen_record] display_id=5 crop=Some(CropRect { x: 2.0, y: 3.0, width: 21.0, height: 20.0 }) "
                     "crop_area=Some(CropRect { x: 2.0, y: 3.0, width: 21.0, height: 20.0 }) sf=2\n"),
            std::string::npos)
      << log;
  // The 21-wide crop has been widened to 22, while the line above still shows it as requested.
  EXPECT_NE(log.find("[screen_record] output_frame_size=[22,20]\n"), std::string::npos) << log;

  // The refusal must not disturb the first recording, which the rest of the test goes on using.
  auto busy = s.start();
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error().text, "Recording already in progress");

  using K = MouseEvent::Kind;
  // Of the nine events, two moves go to the cursor track and five become clicks. Both button 4
  // events vanish because that button has no name. Feed returns once all are handled, so the stop
  // below cannot lose any.
  s.platform->last_tap->feed({{K::move, 0, 10.25, 20},
                              {K::down, 1, 11, 21},
                              {K::move, 0, 12, 22},
                              {K::up, 1, 12, 22},
                              {K::down, 4, 12, 22},
                              {K::up, 4, 12, 22},
                              {K::down, 3, 1, 2},
                              {K::up, 2, 3, 4},
                              {K::down, 9, 5, 6}});
  // Ticks come more than 250 ms apart while frames flow.
  ASSERT_TRUE(s.app.wait_for("screen-record:tick", 2, 5s));

  auto r = screen_record_stop(s.state);
  ASSERT_TRUE(r) << r.error().text;
  const Json& j = *r;
  EXPECT_EQ(j["width"], 22);
  EXPECT_EQ(j["height"], 20);
  EXPECT_EQ(j["fps"], 30);
  // This is the factor passed to start; the fake display itself has one pixel per point.
  EXPECT_EQ(j["backingScaleFactor"], 2.0);
  EXPECT_EQ(j["cropXLogical"], 2.0);
  EXPECT_EQ(j["cropYLogical"], 3.0);
  ASSERT_EQ(j["cursorTrack"].size(), 2u);
  EXPECT_EQ(j["cursorTrack"][0]["x"], 10.25);
  std::vector<std::string> clicks;
  for (const auto& c : j["clicks"])
    clicks.push_back(c["button"].get<std::string>() + " " + c["kind"].get<std::string>());
  EXPECT_EQ(clicks, (std::vector<std::string>{"left down", "left up", "right down", "middle up", "other down"}));

  uint32_t previous = 0;
  for (const auto& e : s.app.events()) {
    ASSERT_EQ(e.name, "screen-record:tick");
    const uint32_t t = e.payload["elapsedMs"];
    // Strictly greater, so no two ticks may carry the same time.
    EXPECT_GT(t, previous);
    previous = t;
  }
  EXPECT_GE(j["durationMs"].get<uint32_t>(), previous);

  const std::string path = j["outputPath"];
  EXPECT_EQ(std::filesystem::path(path).parent_path(), s.temp.path());
  // Exactly one recording in the folder, so the refused second start created none.
  EXPECT_EQ(s.recordings(), std::vector<std::string>{std::filesystem::path(path).filename().string()});
  // One frame per period of the recording, however the frames were captured.
  const int frames =
      std::stoi(shell_output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                             "stream=nb_read_frames -of csv=p=0 '" +
                             path + "'"));
  // Rounds up, because a frame is due at the beginning of each period: 700 ms gives 21 frames and
  // 701 ms gives 22.
  const int expected = static_cast<int>((j["durationMs"].get<uint32_t>() * 30 + 999) / 1000);
  // The duration is in whole milliseconds, so the real end may fall on either side of a frame
  // time.
  EXPECT_NEAR(frames, expected, 1);
  EXPECT_TRUE(no_children_left());

  // Once stopped, a second stop is an error, but cancel with nothing to cancel succeeds and
  // returns null.
  auto again = screen_record_stop(s.state);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().text, "No active recording");
  EXPECT_TRUE(screen_record_cancel(s.state)->is_null());
}

TEST(RecorderSession, CancelKillsTheEncoderAndRemovesTheFile) {
  Session s;
  ASSERT_TRUE(s.start());
  // A tick shows that frames are flowing, so the cancel meets a recording under way and not one
  // still starting.
  ASSERT_TRUE(s.app.wait_for("screen-record:tick", 1, 5s));
  EXPECT_TRUE(screen_record_cancel(s.state)->is_null());
  EXPECT_FALSE(s.state.active);
  EXPECT_TRUE(s.recordings().empty());
  EXPECT_TRUE(no_children_left());
  // A new recording can start at once.
  ASSERT_TRUE(s.start());
  EXPECT_TRUE(screen_record_cancel(s.state)->is_null());
}

TEST(RecorderSession, AnEncoderThatStopsReadingFailsTheStop) {
  Session s;
  s.ffmpeg = s.temp.script("ffmpeg", "echo 'Unknown encoder' >&2; exit 1");
  // Start succeeds because the script can be spawned. Its failure comes out at stop, with the exit
  // status and the last line it wrote to stderr.
  ASSERT_TRUE(s.start());
  auto r = screen_record_stop(s.state);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text, "ffmpeg failed while recording (exit status 1: Unknown encoder)");
  EXPECT_TRUE(s.recordings().empty());
  EXPECT_TRUE(no_children_left());
}

TEST(RecorderSession, AnOutputPathOfInvalidUtf8ArrivesAsValidJson) {
  // The page receives the path as JSON text, so ffmpeg writes to the repaired form of the folder.
  TempDir temp;
  // These three bytes encode a surrogate, which UTF-8 forbids. Each one is replaced separately by
  // U+FFFD, the bytes ef bf bd, so the repaired name has three of them.
  const std::filesystem::path raw = temp.path() / "rec\xed\xa0\x80";
  const std::filesystem::path repaired = temp.path() / "rec\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd";
  std::filesystem::create_directories(raw);
  // The repaired folder must exist beforehand, as ffmpeg does not create missing folders.
  std::filesystem::create_directories(repaired);
  // Declared before the state so that it outlives it.
  RecordingAppHandle app{raw};
  ScreenRecordState state{RecorderEnvironment{std::make_shared<FakePlatform>(), [](const AppPaths&) {
                                                return std::optional(std::filesystem::path("/usr/bin/ffmpeg"));
                                              }}};
  ASSERT_TRUE(screen_record_start(app, state, 5, 30, 2.0f, {}, {}));
  ASSERT_TRUE(app.wait_for("screen-record:tick", 1, 5s));
  auto r = screen_record_stop(state);
  ASSERT_TRUE(r) << r.error().text;
  const std::string path = (*r)["outputPath"].get<std::string>();
  EXPECT_EQ(path.rfind(repaired.string() + "/vellorand-rec-", 0), 0u) << path;
  EXPECT_NO_THROW((void)r->dump());  // the strict writer refuses invalid UTF-8
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(RecorderSession, RecordsWithoutMouseTrackWhenTheTapCannotBeInstalled) {
  Session s;
  // A tap that fails to install costs only the mouse data: start and stop still succeed, and both
  // lists are empty arrays.
  s.platform->tap_installs = false;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(s.start());
  auto r = screen_record_stop(s.state);
  // Read after the stop, so a message written at any time during the recording is included.
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(r) << r.error().text;
  EXPECT_EQ((*r)["cursorTrack"], Json::array());
  EXPECT_EQ((*r)["clicks"], Json::array());
  EXPECT_TRUE(std::filesystem::exists((*r)["outputPath"].get<std::string>()));
  size_t lines = 0;
  // Moves one character past each match to find the next. The message must appear exactly once.
  for (size_t at = 0;
       (at = log.find("CGEventTap creation failed (Input Monitoring permission?)\n", at)) != std::string::npos; ++at)
    ++lines;
  EXPECT_EQ(lines, 1u);
}

TEST(RecorderSession, DestroyingTheStateEndsARunningRecording) {
  {
    // Leaving the inner block destroys the session with neither stop nor cancel called, so the
    // destructors alone must end and reap the encoder before the check below.
    Session s;
    ASSERT_TRUE(s.start());
  }
  EXPECT_TRUE(no_children_left());
}
