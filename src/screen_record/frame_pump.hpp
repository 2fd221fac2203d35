#pragma once
// The frame pump: captures the region at the recording's frame rate and hands each picture to a
// writer thread that feeds the encoder's input, so that the video holds one frame per period of
// wall-clock time and a slow read on the encoder's side never delays a capture. Once the encoder
// is seen reading, at most `max_backlog` of frames (ten seconds unless told) wait for it: beyond
// that, frames are dropped, so that stopping waits for no more than that backlog, the pipe's frame
// or two and the encoder's own few frames. While the encoder starts (slow on a loaded machine)
// nothing is dropped. Waiting frames keep their own pictures up to a memory budget; past it the
// newest waiting picture gives way to the next one.
#include "src/lib/app_handle.hpp"
#include "src/lib/unique_fd.hpp"
#include "src/screen_record/capture_platform.hpp"
#include "src/screen_record/pixel_layout.hpp"

#include <chrono>
#include <condition_variable>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vellorand::screen_record {

using Clock = std::chrono::steady_clock;

// Whole milliseconds from `start` to `now` (0 when `now` is earlier), capped to 32 bits.
uint32_t recorder_ms(Clock::time_point start, Clock::time_point now);

struct PumpOutcome {
  uint64_t frames_written = 0;
  uint64_t frames_repeated = 0;   // written again because the capture was late
  uint64_t frames_unchanged = 0;  // written again because the screen had not changed since
  uint64_t frames_dropped = 0;    // not written: the encoder was the whole backlog behind
  bool write_failed = false;      // the encoder stopped reading its input
};

// What became of one frame on the capture side, and why.
enum class FrameFate : uint8_t {
  captured,    // a picture taken for this frame
  unchanged,   // the source proved the screen unchanged since the last picture, which stands for it
  late,        // the capture woke a period or more after the frame was due: the last picture repeats
  no_buffer,   // every buffer waited for the encoder: the last picture repeats
  unreadable,  // the source returned no picture: the last one repeats
  dropped,     // not written: the encoder was the whole backlog behind
};

// When the capture thread served one frame, measured from the frame's due time.
struct FrameTiming {
  std::chrono::nanoseconds woke{};      // the thread woke (late by this much)
  std::chrono::nanoseconds held{};      // a buffer for the picture was at hand
  std::chrono::nanoseconds grabbed{};   // the picture was read from the source
  std::chrono::nanoseconds prepared{};  // the picture was converted for the encoder
  FrameFate fate = FrameFate::captured;
};

class FramePump {
 public:
  // Owns `source` and `encoder_fd` (closed when the pump ends). `app` must outlive the pump. The
  // encoder reads frames in `layout`.
  FramePump(std::unique_ptr<FrameSource> source, UniqueFd encoder_fd, AppHandle& app, Clock::time_point start,
            uint32_t fps, PixelLayout layout = PixelLayout::bgra,
            std::chrono::milliseconds max_backlog = std::chrono::seconds(10));
  ~FramePump();
  FramePump(const FramePump&) = delete;
  FramePump& operator=(const FramePump&) = delete;

  // Before start(): the capture thread appends each frame's timing to `out` (which the caller
  // reads after join()).
  void record_timings(std::vector<FrameTiming>* out) { timings_ = out; }
  // Throws std::system_error when the thread cannot be started.
  void start();
  // Any thread: frames due at or after `at` are not written; the pump then ends.
  void request_stop(Clock::time_point at);
  // Waits for the pump to end (at once when it never started).
  PumpOutcome join();

 private:
  void run();
  void capture_loop();
  void write_loop();
  void fill_loop();
  bool write_frame(const uint8_t* data, size_t size);
  // Pump side of the hand-over: a buffer to capture into (-1 when none can be had), whether the
  // backlog is full, and a queued frame (a buffer index, or a marker below to repeat the last picture).
  int take_slot();
  bool backlog_full();
  void queue_frame(int slot);
  // Queue markers other than a buffer index: the last picture written is written again.
  static constexpr int kRepeatLate = -1;
  static constexpr int kRepeatUnchanged = -2;

  std::unique_ptr<FrameSource> source_;
  UniqueFd fd_;
  AppHandle& app_;
  Clock::time_point start_;
  uint32_t fps_;
  PixelLayout layout_;
  size_t max_backlog_;     // frames queued for the writer
  size_t pipe_bytes_ = 0;  // what the encoder's pipe holds
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Clock::time_point> stop_at_;
  PumpOutcome outcome_;
  std::vector<FrameTiming>* timings_ = nullptr;

  // Pictures are put to use as the encoder falls behind, up to the backlog or the memory budget,
  // whichever is smaller (but at least three: one kept for repeats, two in flight). Each index is
  // claimed once, by the filler thread (which makes pictures a few ahead and hands them over through
  // a ring) or by the capture when the ring is empty. A picture is filled by the capture thread
  // before its index is queued and read by the writer after the index is taken off the queue.
  static constexpr size_t kPictureBudgetBytes = 384u << 20;
  static constexpr size_t kMinPictures = 3;
  static constexpr size_t kSparePictures = 6;
  size_t frame_bytes_ = 0;
  std::vector<std::unique_ptr<uint8_t[]>> slots_;
  std::atomic<size_t> slots_claimed_{0};
  int spare_ring_[kSparePictures] = {};
  std::atomic<size_t> spare_head_{0};  // taken by the capture; the filler waits on it
  std::atomic<size_t> spare_tail_{0};  // handed over by the filler
  std::atomic<bool> filler_done_{false};
  int make_own_picture();
  std::mutex queue_mutex_;
  std::condition_variable queue_changed_;
  std::deque<int> queue_;
  std::vector<int> free_slots_;
  bool capture_done_ = false;
  std::atomic<bool> write_failed_{false};
  std::atomic<bool> encoder_reading_{false};  // more than the pipe holds has been written
  uint64_t frames_written_ = 0, frames_repeated_ = 0, frames_unchanged_ = 0, frames_dropped_ = 0;
};

}  // namespace vellorand::screen_record
