// Which picture each frame gets: its own while the encoder is slow to start, and the last one
// again, counted as fresh, when the source proves the screen unchanged.
#include "fakes.hpp"
#include "test_support.hpp"

#include "src/screen_record/frame_pump.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <set>
#include <thread>

using namespace vellorand::screen_record;
using namespace vellorand::screen_record::testing;
using namespace std::chrono_literals;

namespace {

// Each grab returns a new picture: the number of the grab in its first four bytes. The count lives
// with the test, since the pump lets go of its source when it stops.
class NumberedFrameSource : public SolidFrameSource {
 public:
  NumberedFrameSource(uint32_t w, uint32_t h, bool proves_unchanged = false,
                      std::shared_ptr<std::atomic<uint32_t>> grabs = std::make_shared<std::atomic<uint32_t>>(0))
      : SolidFrameSource(w, h),
        grabs_(std::move(grabs)),
        pixels_(static_cast<size_t>(w) * h * 4, 0),
        proves_unchanged_(proves_unchanged) {}
  std::span<const uint8_t> grab() override {
    const uint32_t number = ++*grabs_;
    std::memcpy(pixels_.data(), &number, sizeof number);
    return pixels_;
  }
  bool unchanged_since_grab() override { return proves_unchanged_; }

 private:
  std::shared_ptr<std::atomic<uint32_t>> grabs_;
  std::vector<uint8_t> pixels_;
  bool proves_unchanged_;
};

// Reads frames of `frame` bytes from `fd` after `delay`, until the writer closes it, and gives the
// picture number of each.
std::vector<uint32_t> read_numbers(int fd, size_t frame, std::chrono::milliseconds delay) {
  std::this_thread::sleep_for(delay);
  std::vector<uint32_t> numbers;
  std::vector<uint8_t> buf(frame);
  for (;;) {
    size_t got = 0;
    for (ssize_t n; got < frame && (n = read(fd, buf.data() + got, frame - got)) > 0;) got += static_cast<size_t>(n);
    if (got < frame) break;
    uint32_t number;
    std::memcpy(&number, buf.data(), sizeof number);
    numbers.push_back(number);
  }
  close(fd);
  return numbers;
}

}  // namespace

TEST(FramePump, KeepsEachCapturedPictureWhileTheEncoderIsSlowToStart) {
  TempDir temp;
  RecordingAppHandle app(temp.path());
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Frames larger than any pipe the system gives, so that they wait in the pump, not in the pipe.
  constexpr uint32_t w = 1024, h = 1024;
  const size_t frame = frame_bytes(PixelLayout::bgra, w, h);
  std::vector<uint32_t> numbers;
  std::thread reader([&] { numbers = read_numbers(fds[0], frame, 700ms); });

  auto source = std::make_unique<NumberedFrameSource>(w, h);
  const auto start = Clock::now();
  FramePump pump(std::move(source), vellorand::UniqueFd(fds[1]), app, start, 30);
  std::vector<FrameTiming> timings;
  pump.record_timings(&timings);
  pump.start();
  pump.request_stop(start + 1s);
  const PumpOutcome outcome = pump.join();
  reader.join();

  EXPECT_FALSE(outcome.write_failed);
  ASSERT_EQ(numbers.size(), 30u);
  // A late capture repeats the picture before it, but no captured picture was given up for a newer one.
  size_t captured = 0;
  for (const FrameTiming& t : timings) captured += t.fate == FrameFate::captured;
  EXPECT_EQ(std::set<uint32_t>(numbers.begin(), numbers.end()).size(), captured);
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  EXPECT_EQ(outcome.frames_repeated, 30 - captured);
}

TEST(FramePump, WritesTheLastPictureAgainAsFreshWhileTheScreenIsUnchanged) {
  TempDir temp;
  RecordingAppHandle app(temp.path());
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::vector<uint32_t> numbers;
  std::thread reader([&] { numbers = read_numbers(fds[0], frame_bytes(PixelLayout::bgra, 8, 6), 0ms); });

  auto grabs = std::make_shared<std::atomic<uint32_t>>(0);
  auto source = std::make_unique<NumberedFrameSource>(8, 6, true, grabs);
  const auto start = Clock::now();
  FramePump pump(std::move(source), vellorand::UniqueFd(fds[1]), app, start, 30);
  pump.request_stop(start + 500ms);
  pump.start();
  const PumpOutcome outcome = pump.join();
  reader.join();

  EXPECT_EQ(grabs->load(), 1u);
  EXPECT_EQ(outcome.frames_written, 15u);
  EXPECT_EQ(outcome.frames_unchanged, 14u);
  EXPECT_EQ(outcome.frames_repeated, 0u);
  EXPECT_EQ(numbers, std::vector<uint32_t>(15, 1));
}
