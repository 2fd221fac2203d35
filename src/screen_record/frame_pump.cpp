#include "src/screen_record/frame_pump.hpp"

#include "src/screen_record/records.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <vector>

namespace vellorand::screen_record {

using namespace std::chrono_literals;

uint32_t recorder_ms(Clock::time_point start, Clock::time_point now) {
  if (now <= start) return 0;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
  return ms > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ms);
}

FramePump::FramePump(std::unique_ptr<FrameSource> source, int encoder_fd, AppHandle& app, Clock::time_point start,
                     uint32_t fps)
    : source_(std::move(source)), fd_(encoder_fd), app_(app), start_(start), fps_(fps < 1 ? 1 : fps) {}

FramePump::~FramePump() {
  request_stop(Clock::now());
  join();
  if (fd_ >= 0) ::close(fd_);
}

void FramePump::start() { thread_ = std::thread([this] { run(); }); }

void FramePump::request_stop(Clock::time_point at) {
  {
    std::lock_guard lock(mutex_);
    if (!stop_at_) stop_at_ = at;
  }
  wake_.notify_all();
}

PumpOutcome FramePump::join() {
  if (thread_.joinable()) thread_.join();
  return outcome_;
}

bool FramePump::write_frame(const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (errno == EPIPE) {
        // The broken pipe raised a SIGPIPE held pending on this thread: take it off.
        sigset_t pipe_set;
        sigemptyset(&pipe_set);
        sigaddset(&pipe_set, SIGPIPE);
        timespec zero{};
        while (sigtimedwait(&pipe_set, nullptr, &zero) == SIGPIPE) {
        }
      }
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void FramePump::run() {
  // A dead encoder must end the pump with EPIPE, not end the whole app with SIGPIPE.
  sigset_t pipe_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, nullptr);

  try {
    const size_t frame_bytes = static_cast<size_t>(source_->width()) * source_->height() * 4;
    const auto period = std::chrono::nanoseconds(1'000'000'000LL / fps_);
    const auto refresh = std::max<std::chrono::nanoseconds>(period, 100ms);
    std::vector<uint8_t> blank;  // stands in until a first picture has been read
    std::span<const uint8_t> last;
    auto last_tick = Clock::now();
    Clock::time_point last_grab{};
    for (uint64_t index = 0;; ++index) {
      // Frame `index` belongs to this instant of the recording, whatever happened before.
      const auto due = start_ + std::chrono::nanoseconds(static_cast<int64_t>(index * 1'000'000'000ULL / fps_));
      {
        std::unique_lock lock(mutex_);
        wake_.wait_until(lock, due, [&] { return stop_at_.has_value(); });
        if (stop_at_ && *stop_at_ <= due) break;
      }
      const auto now = Clock::now();
      // On time: a new picture. Behind the clock (a slow capture or a busy encoder), frames that
      // catch up repeat the last picture so the video keeps pace with the clock; a picture older
      // than the refresh bound is still renewed, so a lasting backlog never freezes the video.
      if (last.empty() || now - due < period || now - last_grab >= refresh) {
        auto picture = source_->grab();
        if (picture.size() == frame_bytes) last = picture;
        last_grab = now;
      } else {
        ++outcome_.frames_repeated;
      }
      if (last.empty()) {
        blank.assign(frame_bytes, 0);
        last = blank;
      }
      if (!write_frame(last.data(), last.size())) {
        outcome_.write_failed = true;
        break;
      }
      ++outcome_.frames_written;
      if (now - last_tick > 250ms) {
        try {
          app_.emit("screen-record:tick", tick_json(recorder_ms(start_, now)));
        } catch (...) {
        }
        last_tick = now;
      }
    }
  } catch (...) {
    outcome_.write_failed = true;
  }
  // The encoder sees the end of its input and finishes the file.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  source_.reset();
}

}  // namespace vellorand::screen_record
