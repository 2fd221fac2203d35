#pragma once
// A thread of its own that runs tasks one after another, in the order they were posted: commands
// that read and write files or wait for programs run here, so the event loop keeps drawing the
// windows, and commands sharing state share a lane, so they never run at the same time.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vellorand::ipc {

class WorkLane {
 public:
  WorkLane();
  ~WorkLane();  // runs what is queued, then ends the thread
  WorkLane(const WorkLane&) = delete;
  WorkLane& operator=(const WorkLane&) = delete;

  // Any thread.
  void post(std::function<void()> task);
  // Runs `task` on the lane after everything queued before it and waits for it. Not from the lane itself.
  void run_and_wait(const std::function<void()>& task);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace vellorand::ipc
