#pragma once
// The input thread: runs the mouse tap and turns its events into cursor samples and clicks.
#include "src/screen_record/capture_platform.hpp"
#include "src/screen_record/frame_pump.hpp"
#include "src/screen_record/records.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vellorand::screen_record {

// A list shared by the input thread (appends) and stop (one copy); each access holds the lock.
template <class T>
class SharedList {
 public:
  void push(T item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
  }
  std::vector<T> copy() const {
    std::lock_guard lock(mutex_);
    return items_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<T> items_;
};

using CursorList = SharedList<CursorSample>;
using ClickList = SharedList<ClickEvent>;

// Turns one tap event into the record it makes, stamped with `t_ms`.
void record_mouse_event(const MouseEvent& event, uint32_t t_ms, CursorList& cursor, ClickList& clicks);

class InputThread {
 public:
  // `tap` may be null: the recording then has no mouse track, as when the tap cannot be installed.
  InputThread(std::unique_ptr<MouseTap> tap, std::shared_ptr<CursorList> cursor, std::shared_ptr<ClickList> clicks,
              Clock::time_point start);
  ~InputThread();
  InputThread(const InputThread&) = delete;
  InputThread& operator=(const InputThread&) = delete;

  // Starts the thread and waits (a bounded time) until the tap listens or has failed, so that
  // no event right after the start is missed. Throws std::system_error when the thread cannot
  // be started.
  void start();
  // Ends the tap's loop and waits for the thread; no event is recorded afterwards.
  void stop_and_join();

 private:
  std::unique_ptr<MouseTap> tap_;
  std::shared_ptr<CursorList> cursor_;
  std::shared_ptr<ClickList> clicks_;
  Clock::time_point start_;
  std::thread thread_;
  std::mutex ready_mutex_;
  std::condition_variable ready_changed_;
  bool ready_ = false;
};

}  // namespace vellorand::screen_record
