// The frame pump against a pipe read by the test: one frame per period of the clock, ticks, and
// a reader that goes away.
#include "fakes.hpp"
#include "test_support.hpp"

#include "src/screen_record/frame_pump.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

using namespace vellorand::screen_record;
using namespace vellorand::screen_record::testing;
using namespace std::chrono_literals;

namespace {

// A capture that takes longer than a frame period at 30 fps.
class SlowFrameSource : public SolidFrameSource {
 public:
  SlowFrameSource() : SolidFrameSource(8, 6) {}
  std::span<const uint8_t> grab() override {
    std::this_thread::sleep_for(70ms);
    return SolidFrameSource::grab();
  }
};

// Reads everything from `fd` until the writer closes it.
size_t drain(int fd) {
  size_t total = 0;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) total += static_cast<size_t>(n);
  close(fd);
  return total;
}

}  // namespace

TEST(FramePump, KeepsOneFramePerPeriodWhenTheCaptureIsLate) {
  TempDir temp;
  RecordingAppHandle app(temp.path());
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  size_t bytes = 0;
  std::thread reader([&] { bytes = drain(fds[0]); });

  const auto start = Clock::now();
  FramePump pump(std::make_unique<SlowFrameSource>(), vellorand::UniqueFd(fds[1]), app, start, 30);
  pump.start();
  ASSERT_TRUE(app.wait_for("screen-record:tick", 1, 5s));
  // Frames 0 to 17 fall before 600 ms; frame 18 is due at 600 ms and is not written.
  pump.request_stop(start + 600ms);
  const PumpOutcome outcome = pump.join();
  reader.join();

  EXPECT_FALSE(outcome.write_failed);
  EXPECT_EQ(outcome.frames_written, 18u);
  EXPECT_GT(outcome.frames_repeated, 0u);
  EXPECT_EQ(bytes, 18u * 8 * 6 * 4);
  // Ticks follow the frames, the first more than 250 ms after the pump started, then apart.
  uint32_t previous = 0;
  for (const auto& tick : app.events()) {
    const uint32_t t = tick.payload["elapsedMs"];
    EXPECT_GE(t, previous + 250);
    previous = t;
  }
  EXPECT_GT(previous, 250u);
}

TEST(FramePump, EndsWhenTheReaderGoesAway) {
  TempDir temp;
  RecordingAppHandle app(temp.path());
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  FramePump pump(std::make_unique<SolidFrameSource>(8, 6), vellorand::UniqueFd(fds[1]), app, Clock::now(), 30);
  pump.start();
  // No stop is asked: the broken pipe alone ends the pump, and the process lives on.
  const PumpOutcome outcome = pump.join();
  EXPECT_TRUE(outcome.write_failed);
  EXPECT_EQ(outcome.frames_written, 0u);
}
