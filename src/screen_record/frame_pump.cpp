#include "src/screen_record/frame_pump.hpp"

#include "src/screen_record/records.hpp"
#include "src/screen_record/thread_priority.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>
#include <utility>
#include <vector>

namespace vellorand::screen_record {

using namespace std::chrono_literals;

namespace {
constexpr int kCaptureNiceSteps = 10;
}  // namespace

uint32_t recorder_ms(Clock::time_point start, Clock::time_point now) {
  if (now <= start) return 0;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
  return ms > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ms);
}

FramePump::FramePump(std::unique_ptr<FrameSource> source, UniqueFd encoder_fd, AppHandle& app, Clock::time_point start,
                     uint32_t fps, PixelLayout layout, std::chrono::milliseconds max_backlog)
    : source_(std::move(source)),
      fd_(std::move(encoder_fd)),
      app_(app),
      start_(start),
      fps_(fps < 1 ? 1 : fps),
      layout_(layout),
      max_backlog_(std::max<size_t>(static_cast<size_t>(max_backlog.count()) * fps_ / 1000, 2)) {}

FramePump::~FramePump() {
  request_stop(Clock::now());
  join();
}

void FramePump::start() {
  thread_ = std::thread([this] { run(); });
}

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
    ssize_t n = ::write(fd_.get(), data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (errno == EPIPE) {
        // The broken pipe raised a SIGPIPE held pending on this thread: take it off.
        sigset_t pipe_set;
        sigemptyset(&pipe_set);
        sigaddset(&pipe_set, SIGPIPE);
        timespec zero{};
        while (sigtimedwait(&pipe_set, nullptr, &zero) == SIGPIPE) {}
      }
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void FramePump::run() {
  // A dead encoder must end the writer with EPIPE, not end the whole app with SIGPIPE; the mask
  // is inherited by the writer thread started below.
  sigset_t pipe_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, nullptr);

  std::thread writer, filler;
  try {
    frame_bytes_ = frame_bytes(layout_, source_->width(), source_->height());
    // A pipe that holds whole frames lets the encoder take a frame in one read instead of many
    // small ones, each of which needs both processes scheduled; where the system caps the size
    // (pipe-max-size), the largest allowed one is kept.
    constexpr size_t kMiB = 1u << 20;
    for (size_t size = std::clamp<size_t>(2 * frame_bytes_, kMiB, 64 * kMiB);; size = std::max(size / 2, kMiB)) {
      if (::fcntl(fd_.get(), F_SETPIPE_SZ, static_cast<int>(size)) >= 0 || size == kMiB) break;
    }
    pipe_bytes_ = static_cast<size_t>(std::max(0, ::fcntl(fd_.get(), F_GETPIPE_SZ)));
    slots_.resize(std::max(kMinPictures, std::min(kPictureBudgetBytes / frame_bytes_, max_backlog_ + 2)));
    for (size_t i = 0; i < kMinPictures; ++i) slots_[i] = std::make_unique_for_overwrite<uint8_t[]>(frame_bytes_);
    slots_claimed_ = kMinPictures;
    for (size_t i = 0; i < kMinPictures; ++i) free_slots_.push_back(static_cast<int>(i));
    filler = std::thread([this] { fill_loop(); });  // before the raise below: it is ordinary work
    // A frame's capture has to start within its period, whatever else runs on the machine. The
    // writer inherits the priority: were it preempted while holding the hand-over's lock, the capture
    // would wait behind whatever preempted it.
    raise_thread_priority(kCaptureNiceSteps);
    writer = std::thread([this] { write_loop(); });
    capture_loop();
  } catch (...) {
    write_failed_ = true;
  }
  {
    std::lock_guard lock(queue_mutex_);
    capture_done_ = true;
  }
  queue_changed_.notify_all();
  if (writer.joinable()) writer.join();
  filler_done_ = true;
  spare_head_.fetch_add(1);  // the capture is over: the ring no longer matters
  spare_head_.notify_one();
  if (filler.joinable()) filler.join();
  outcome_.frames_written = frames_written_;
  outcome_.frames_repeated = frames_repeated_;
  outcome_.frames_unchanged = frames_unchanged_;
  outcome_.frames_dropped = frames_dropped_;
  outcome_.write_failed = write_failed_;
  // The encoder sees the end of its input and finishes the file.
  fd_.reset();
  source_.reset();
}

int FramePump::take_slot() {
  {
    std::lock_guard lock(queue_mutex_);
    if (!free_slots_.empty()) {
      const int slot = free_slots_.back();
      free_slots_.pop_back();
      return slot;
    }
  }
  // A new picture: one the filler made ahead, else one made now.
  if (const size_t head = spare_head_.load(); head != spare_tail_.load(std::memory_order_acquire)) {
    const int slot = spare_ring_[head % kSparePictures];
    spare_head_.store(head + 1, std::memory_order_release);
    spare_head_.notify_one();
    return slot;
  }
  if (const int slot = make_own_picture(); slot >= 0) return slot;
  std::lock_guard lock(queue_mutex_);
  // Every buffer waits for a slow encoder: the newest waiting picture gives way to a fresher one
  // (its frame repeats the picture before it), so the video stays current while the encoder
  // catches up instead of repeating a picture from seconds ago.
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
    if (*it >= 0) return std::exchange(*it, kRepeatLate);
  }
  return -1;
}

bool FramePump::backlog_full() {
  std::lock_guard lock(queue_mutex_);
  return queue_.size() >= max_backlog_;
}

void FramePump::queue_frame(int slot) {
  {
    std::lock_guard lock(queue_mutex_);
    queue_.push_back(slot);
  }
  queue_changed_.notify_all();
}

int FramePump::make_own_picture() {
  const size_t index = slots_claimed_.fetch_add(1);
  if (index >= slots_.size()) return -1;
  slots_[index].reset(new (std::nothrow) uint8_t[frame_bytes_]);
  return slots_[index] ? static_cast<int>(index) : -1;
}

void FramePump::fill_loop() {
  // Memory touched for the first time is slow on a busy machine (tens of milliseconds for a 1080p
  // picture): pictures are made and touched here, a few ahead of need, rather than in a frame's
  // capture, which only makes its own when the filler has none ready.
  while (!filler_done_) {
    const size_t tail = spare_tail_.load();
    if (const size_t head = spare_head_.load(std::memory_order_acquire); tail - head >= kSparePictures) {
      spare_head_.wait(head);
      continue;
    }
    const size_t index = slots_claimed_.fetch_add(1);
    if (index >= slots_.size()) return;
    std::unique_ptr<uint8_t[]> picture(new (std::nothrow) uint8_t[frame_bytes_]);
    if (!picture) return;  // no more memory: the capture makes do with the pictures there are
    fill_black(layout_, source_->width(), source_->height(), picture.get());
    slots_[index] = std::move(picture);
    spare_ring_[tail % kSparePictures] = static_cast<int>(index);
    spare_tail_.store(tail + 1, std::memory_order_release);
  }
}

void FramePump::capture_loop() {
  const auto period = std::chrono::nanoseconds(1'000'000'000LL / fps_);
  const auto refresh = std::max<std::chrono::nanoseconds>(period, 100ms);
  auto last_tick = Clock::now();
  Clock::time_point last_grab{};
  bool have_picture = false;
  for (uint64_t index = 0; !write_failed_; ++index) {
    // Frame `index` belongs to this instant of the recording, whatever happened before.
    const auto due = start_ + std::chrono::nanoseconds(static_cast<int64_t>(index * 1'000'000'000ULL / fps_));
    {
      std::unique_lock lock(mutex_);
      // A stop wakes the loop only once it covers this frame: frames due before the stop instant are
      // all made, on time, however early the stop was asked. The wait is for an absolute instant of
      // the monotonic clock, so time spent capturing never shifts later frames.
      const auto stops_here = [&] { return (stop_at_ && *stop_at_ <= due) || write_failed_; };
      wake_.wait_until(lock, due, stops_here);
      if (stops_here()) break;
    }
    const auto now = Clock::now();
    FrameTiming timing{now - due};
    if (encoder_reading_ && backlog_full()) {
      ++frames_dropped_;
      timing.fate = FrameFate::dropped;
    } else if (have_picture && source_->unchanged_since_grab()) {
      // Unchanged from the last picture until now, which is at or after this frame's instant: that
      // picture is this frame's, however late the thread woke.
      timing.fate = FrameFate::unchanged;
      queue_frame(kRepeatUnchanged);
    } else if (have_picture && now - due >= period && now - last_grab < refresh) {
      // Behind the clock (a slow capture): frames that catch up repeat the last picture so the video
      // keeps pace with the clock; a picture older than the refresh bound is still renewed.
      timing.fate = FrameFate::late;
      queue_frame(kRepeatLate);
    } else {
      int slot = take_slot();
      timing.held = Clock::now() - due;
      if (slot < 0) {
        timing.fate = FrameFate::no_buffer;
        slot = kRepeatLate;
      } else {
        auto picture = source_->grab();
        last_grab = now;
        timing.grabbed = Clock::now() - due;
        if (picture.size() == static_cast<size_t>(source_->width()) * source_->height() * 4) {
          convert_frame(picture, source_->width(), source_->height(), layout_, slots_[slot].get());
          timing.prepared = Clock::now() - due;
          have_picture = true;
        } else {
          timing.fate = FrameFate::unreadable;
          std::lock_guard lock(queue_mutex_);
          free_slots_.push_back(slot);
          slot = kRepeatLate;
        }
      }
      queue_frame(slot);
    }
    if (timings_) timings_->push_back(timing);
    if (now - last_tick > 250ms) {
      try {
        app_.emit("screen-record:tick", tick_json(recorder_ms(start_, now)));
      } catch (...) {}
      last_tick = now;
    }
  }
}

void FramePump::write_loop() {
  std::vector<uint8_t> blank(frame_bytes_);  // until a first picture is in
  fill_black(layout_, source_->width(), source_->height(), blank.data());
  int shown = -1;  // the slot of the last picture written
  for (;;) {
    int slot;
    {
      std::unique_lock lock(queue_mutex_);
      queue_changed_.wait(lock, [&] { return !queue_.empty() || capture_done_; });
      if (queue_.empty()) return;
      slot = queue_.front();
      queue_.pop_front();
    }
    if (slot == kRepeatLate) ++frames_repeated_;
    if (slot == kRepeatUnchanged) ++frames_unchanged_;
    const int source = slot >= 0 ? slot : shown;
    const uint8_t* data = source >= 0 ? slots_[source].get() : blank.data();
    if (!write_frame(data, frame_bytes_)) {
      {
        std::lock_guard lock(mutex_);
        write_failed_ = true;
      }
      wake_.notify_all();
      return;
    }
    ++frames_written_;
    if (frames_written_ * frame_bytes_ > pipe_bytes_) encoder_reading_ = true;
    if (slot >= 0) {
      std::lock_guard lock(queue_mutex_);
      if (shown >= 0) free_slots_.push_back(shown);
      shown = slot;
    }
  }
}

}  // namespace vellorand::screen_record
