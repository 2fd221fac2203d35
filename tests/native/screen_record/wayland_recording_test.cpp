// Recordings of a headless Wayland desktop (sway with one 1280 × 720 output, the desktop portal
// with its wlroots back end, PipeWire) through the application's command table. Run inside
// tests/wayland/session.sh, which starts that desktop; checked with ffprobe and decoded pixels.
#include "fakes.hpp"
#include "test_support.hpp"

#include "src/app_commands/app_commands.hpp"
#include "src/lib/ipc/dispatcher.hpp"
#include "src/screen_record/portal_screencast.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

using namespace vellorand;
using namespace vellorand::screen_record;
using namespace vellorand::screen_record::testing;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// The output's pixel at (x, y) as the compositor shows it now.
Rgb screen_pixel(int x, int y) {
  const std::string ppm =
      shell_output("grim -g '" + std::to_string(x) + "," + std::to_string(y) + " 1x1' -t ppm - 2>/dev/null");
  if (ppm.size() < 3) return {-1, -1, -1};
  const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + ppm.size() - 3);
  return {p[0], p[1], p[2]};
}

// Paints the whole output one colour and returns once the compositor shows it.
bool show_colour(const char* hex, Rgb expected) {
  shell_output(std::string("swaymsg output HEADLESS-1 bg '") + hex + "' solid_color >/dev/null");
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    const Rgb now = screen_pixel(640, 360);
    if (std::abs(now.r - expected.r) < 8 && std::abs(now.g - expected.g) < 8 && std::abs(now.b - expected.b) < 8)
      return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

class WaylandRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getenv("WAYLAND_DISPLAY"), nullptr) << "run inside tests/wayland/session.sh";
    app.set_app_data(data.path());
    register_app_commands(dispatcher, app, state);
  }

  ipc::Reply call(const std::string& command, Json args = Json::object()) {
    ipc::Invocation inv;
    inv.command = command;
    inv.window = "main";
    inv.payload = std::move(args);
    return dispatcher.handle(inv);
  }
  static const Json& body(const ipc::Reply& r) { return std::get<Json>(r.body); }

  TempDir temp, data;
  RecordingAppHandle app{temp.path()};
  ScreenRecordState state;
  ipc::Dispatcher dispatcher;
};

}  // namespace

TEST(WaylandSession, IsToldApartFromX11) {
  struct Case {
    const char* type;
    const char* display;
    bool wayland;
  };
  for (const Case& c : {Case{"wayland", nullptr, true}, Case{"x11", "wayland-0", false}, Case{"", "wayland-0", true},
                        Case{nullptr, nullptr, false}, Case{"tty", "", false}})
    EXPECT_EQ(is_wayland_session(c.type, c.display), c.wayland) << (c.type ? c.type : "null");
}

TEST_F(WaylandRecording, ListsTheOutput) {
  auto list = call("screen_record_list_displays");
  ASSERT_TRUE(list.ok);
  ASSERT_EQ(body(list).size(), 1u) << body(list);
  Json display = body(list)[0];
  EXPECT_EQ(display["name"], "HEADLESS-1");
  display.erase("id");
  display.erase("name");
  EXPECT_EQ(display.dump(), R"({"width":1280,"height":720,"originX":0,"originY":0,"isPrimary":true})");
}

TEST_F(WaylandRecording, RecordsTheWholeOutputAsItChanges) {
  ASSERT_TRUE(show_colour("#ff0000", {255, 0, 0}));
  const uint32_t id = body(call("screen_record_list_displays"))[0]["id"];
  auto started = call("screen_record_start", Json{{"displayId", id}, {"fps", 30}, {"scaleFactor", 1}});
  ASSERT_TRUE(started.ok) << body(started);
  ASSERT_TRUE(app.wait_for("screen-record:tick", 2, 20s));
  ASSERT_TRUE(show_colour("#0000ff", {0, 0, 255}));
  const size_t ticks = app.events().size();
  ASSERT_TRUE(app.wait_for("screen-record:tick", ticks + 4, 20s));

  auto stopped = call("screen_record_stop");
  ASSERT_TRUE(stopped.ok) << body(stopped);
  const Json& r = body(stopped);
  EXPECT_EQ(r["width"], 1280);
  EXPECT_EQ(r["height"], 720);
  // The wlroots portal keeps the cursor to itself (no cursor metadata): no track, and an ordinary
  // Wayland client never sees clicks outside its windows.
  const auto offer = portal::screencast_offer();
  ASSERT_TRUE(offer.has_value());
  if (!(offer->cursor_modes & portal::kCursorMetadata)) {
    EXPECT_TRUE(r["cursorTrack"].empty());
  }
  EXPECT_TRUE(r["clicks"].empty());

  const std::string path = r["outputPath"];
  const std::string probe = shell_output(
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
      "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=noprint_wrappers=1 '" +
      path + "'");
  for (const char* line : {"codec_name=h264\n", "width=1280\n", "height=720\n", "r_frame_rate=30/1\n"})
    EXPECT_NE(probe.find(line), std::string::npos) << line << probe;
  const auto at = probe.find("nb_read_frames=");
  ASSERT_NE(at, std::string::npos);
  const double frames = std::stod(probe.substr(at + 15));
  const double expected = r["durationMs"].get<double>() * 30 / 1000;
  EXPECT_NEAR(frames, expected, expected * 0.05) << probe;

  const auto colours = frame_colours(path);
  ASSERT_FALSE(colours.empty());
  EXPECT_GT(colours.front().r, 200);
  EXPECT_LT(colours.front().b, 60);
  EXPECT_GT(colours.back().b, 200);
  EXPECT_LT(colours.back().r, 60);
}

TEST_F(WaylandRecording, RecordsARegionCroppedFromTheOutput) {
  ASSERT_TRUE(show_colour("#00ff00", {0, 255, 0}));
  ::testing::internal::CaptureStderr();
  auto started = call("screen_record_start", Json{{"displayId", 0},
                                                  {"fps", 30},
                                                  {"scaleFactor", 1},
                                                  {"crop", {{"x", 100}, {"y", 50}, {"width", 801}, {"height", 600}}}});
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(started.ok) << body(started);
  EXPECT_NE(log.find("[screen_record] output_frame_size=[802,600]\n"), std::string::npos) << log;
  ASSERT_TRUE(app.wait_for("screen-record:tick", 1, 20s));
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

TEST_F(WaylandRecording, KeepsThePortalsAnswerForTheNextRecording) {
  const auto token_file = data.path() / "screencast-restore-token";
  // The wlroots portal sends a cast's first picture only once the screen has changed since its
  // last cast: each recording starts on a fresh change, as a desktop in use gives it.
  ASSERT_TRUE(show_colour("#ffff00", {255, 255, 0}));
  ASSERT_TRUE(call("screen_record_start", Json{{"displayId", 0}, {"fps", 30}, {"scaleFactor", 1}}).ok);
  ASSERT_TRUE(call("screen_record_stop").ok);
  std::ifstream in(token_file);
  std::string token;
  ASSERT_TRUE(std::getline(in, token)) << "no restore token kept";
  EXPECT_FALSE(token.empty());

  // The second recording hands the token back, so the portal restores the choice instead of
  // asking: its back end logs the restored choice, once, for the second recording only.
  ASSERT_TRUE(show_colour("#00ffff", {0, 255, 255}));
  ASSERT_TRUE(call("screen_record_start", Json{{"displayId", 0}, {"fps", 30}, {"scaleFactor", 1}}).ok);
  ASSERT_TRUE(call("screen_record_stop").ok);
  const char* logs = getenv("VELLORAND_WAYLAND_SESSION_LOGS");
  ASSERT_NE(logs, nullptr);
  const std::string portal_log = shell_output(std::string("cat '") + logs + "/xdpw.log'");
  const auto restored = portal_log.find("restore data available");
  ASSERT_NE(restored, std::string::npos) << portal_log;
  EXPECT_EQ(portal_log.find("restore data available", restored + 1), std::string::npos) << portal_log;
  EXPECT_GT(restored, portal_log.rfind("create session method invoked", restored)) << portal_log;
  EXPECT_LT(portal_log.find("create session method invoked"), portal_log.rfind("create session method invoked"));
}
