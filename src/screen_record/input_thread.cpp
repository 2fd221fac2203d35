/*
 * Runs a mouse tap on its own thread and stores what it reports as timed cursor samples and
 * clicks. start() holds the caller until the tap is ready, has failed or the wait runs out;
 * stop_and_join() ends the tap's loop and then the thread.
 */
#include "src/screen_record/input_thread.hpp"

#include "src/screen_record/capture_geometry.hpp"

#include <cstdio>

namespace vellorand::screen_record {

void record_mouse_event(const MouseEvent& e, uint32_t t_ms, CursorList& cursor, ClickList& clicks) {
  const float x = static_cast<float>(e.x), y = static_cast<float>(e.y);
  if (e.kind == MouseEvent::Kind::move) {
    cursor.push(CursorSample{t_ms, x, y});
    return;
  }
  // The scroll wheel reaches X11 as buttons 4 to 7: it moves nothing and clicks nothing.
  auto button = click_button_name(e.button);
  if (!button) return;
  clicks.push(ClickEvent{t_ms, x, y, *button, e.kind == MouseEvent::Kind::down ? "down" : "up"});
}

InputThread::InputThread(std::unique_ptr<MouseTap> tap, std::shared_ptr<CursorList> cursor,
                         std::shared_ptr<ClickList> clicks, Clock::time_point start)
    : tap_(std::move(tap)), cursor_(std::move(cursor)), clicks_(std::move(clicks)), start_(start) {}

InputThread::~InputThread() { stop_and_join(); }

void InputThread::start() {
  auto mark_ready = [this] {
    {
      std::lock_guard lock(ready_mutex_);
      ready_ = true;
    }
    ready_changed_.notify_all();
  };
  thread_ = std::thread([this, mark_ready] {
    if (!tap_ || !tap_->install()) {
      std::fputs("CGEventTap creation failed (Input Monitoring permission?)\n", stderr);
      std::fflush(stderr);
      // A failed tap counts as ready too, or start() would sit out its full two seconds.
      mark_ready();
      return;
    }
    tap_->run(mark_ready, [this](const MouseEvent& e) {
      record_mouse_event(e, recorder_ms(start_, Clock::now()), *cursor_, *clicks_);
    });
    // Covers a run() that returns without having called mark_ready; a repeated call changes
    // nothing.
    mark_ready();
  });
  // A server that never confirms must not hold the start for long.
  std::unique_lock lock(ready_mutex_);
  // The predicate catches a ready_ set before this wait began, whose notification is already gone.
  ready_changed_.wait_for(lock, std::chrono::seconds(2), [this] { return ready_; });
}

void InputThread::stop_and_join() {
  // The tap is stopped first because the thread sits inside run(), and join() needs that to
  // return.
  if (tap_) tap_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace vellorand::screen_record
