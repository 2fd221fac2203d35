#include "src/lib/ipc/work_lane.hpp"

#include <future>

namespace vellorand::ipc {

WorkLane::WorkLane() : thread_([this] { run(); }) {}

WorkLane::~WorkLane() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void WorkLane::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkLane::run_and_wait(const std::function<void()>& task) {
  std::promise<void> done;
  post([&] {
    try {
      task();
    } catch (...) {
      // The caller's task reports its own failures; the wait must end either way.
    }
    done.set_value();
  });
  done.get_future().wait();
}

void WorkLane::run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return ending_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // ending, with nothing left to run
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace vellorand::ipc
