// The frame pump's bound on frames waiting for a slow encoder, and the planar frames it writes.
#include "fakes.hpp"
#include "test_support.hpp"

#include "src/screen_record/frame_pump.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace vellorand::screen_record;
using namespace vellorand::screen_record::testing;
using namespace std::chrono_literals;

TEST(FramePump, DropsFramesBeyondTheBacklogBoundSoStopDoesNotWaitForAll) {
  TempDir temp;
  RecordingAppHandle app(temp.path());
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  constexpr uint32_t w = 1024, h = 512;
  const size_t frame = frame_bytes(PixelLayout::i420, w, h);
  // An encoder that takes a frame every 200 ms while recording, far slower than the 30 fps capture,
  // then catches up once stop is asked.
  std::atomic<bool> stopping{false};
  size_t bytes = 0;
  std::thread reader([&] {
    std::vector<char> buf(frame);
    for (ssize_t n; (n = read(fds[0], buf.data(), buf.size())) > 0;) {
      bytes += static_cast<size_t>(n);
      if (!stopping && bytes % frame == 0) std::this_thread::sleep_for(200ms);
    }
    close(fds[0]);
  });

  const auto start = Clock::now();
  FramePump pump(std::make_unique<SolidFrameSource>(w, h), vellorand::UniqueFd(fds[1]), app, start, 30,
                 PixelLayout::i420, 500ms);
  pump.start();
  // Stop is asked before the recording's end, so the frames due are exactly those of two seconds
  // however late this thread wakes.
  std::this_thread::sleep_until(start + 1s);
  pump.request_stop(start + 2s);
  std::this_thread::sleep_until(start + 2s);
  stopping = true;
  const PumpOutcome outcome = pump.join();
  reader.join();

  EXPECT_FALSE(outcome.write_failed);
  // About ten frames read and fifteen waiting when stop comes: the rest were dropped.
  EXPECT_GT(outcome.frames_dropped, 20u);
  EXPECT_EQ(outcome.frames_written + outcome.frames_dropped, 60u);
  EXPECT_EQ(bytes, outcome.frames_written * frame);
}
