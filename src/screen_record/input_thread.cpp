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
  thread_ = std::thread([this] {
    if (!tap_ || !tap_->install()) {
      std::fputs("CGEventTap creation failed (Input Monitoring permission?)\n", stderr);
      std::fflush(stderr);
      return;
    }
    tap_->run([this](const MouseEvent& e) { record_mouse_event(e, recorder_ms(start_, Clock::now()), *cursor_, *clicks_); });
  });
}

void InputThread::stop_and_join() {
  if (tap_) tap_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace vellorand::screen_record
