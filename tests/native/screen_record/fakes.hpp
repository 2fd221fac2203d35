/*
 * Provides an app handle that logs emitted events, a frame source with a constant picture, a mouse
 * tap driven by the test, and a platform that hands out the last two. The platform makes a source
 * the size of the requested region and remembers the newest tap, so that a test can feed it while
 * the recorder owns it. The event log and the tap each have a mutex and a condition variable,
 * because the test waits for work done on other threads.
 */
#pragma once
// Stand-ins for the windowing system and the app, to drive the recorder where X11 cannot.
#include "src/lib/app_handle.hpp"
#include "src/screen_record/capture_platform.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace vellorand::screen_record::testing {

class RecordingAppHandle : public AppHandle {
 public:
  struct Event {
    std::string name;
    nlohmann::ordered_json payload;
  };
  explicit RecordingAppHandle(std::filesystem::path temp) { paths_.temp = std::move(temp); }
  void emit(const std::string& name, const nlohmann::ordered_json& payload) override {
    {
      std::lock_guard lock(mutex_);
      events_.push_back({name, payload});
    }
    changed_.notify_all();
  }
  void emit_to(const std::string&, const std::string& name, const nlohmann::ordered_json& payload) override {
    emit(name, payload);
  }
  const AppPaths& paths() const override { return paths_; }
  // The mutex does not cover the paths, so set this before another thread reads them.
  void set_app_data(std::filesystem::path folder) { paths_.app_data = std::move(folder); }
  // Returns a copy, so the caller can walk it while other threads go on emitting.
  std::vector<Event> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // Waits until `count` events named `name` were emitted; false after `timeout`.
  bool wait_for(const std::string& name, size_t count, std::chrono::milliseconds timeout) {
    // Counts from the start of the log, so events emitted before the call count too: with one tick
    // logged, asking for two waits for one more.
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
      size_t n = 0;
      for (const auto& e : events_) n += e.name == name;
      return n >= count;
    });
  }

 private:
  AppPaths paths_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
};

// Solid BGRA frames of one colour.
class SolidFrameSource : public FrameSource {
 public:
  // The cast comes before the product so that it is computed in size_t; a 64 by 48 frame takes
  // 12288 bytes.
  SolidFrameSource(uint32_t w, uint32_t h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h * 4, 0x80) {}
  uint32_t width() const override { return w_; }
  uint32_t height() const override { return h_; }
  std::span<const uint8_t> grab() override { return pixels_; }

 private:
  uint32_t w_, h_;
  std::vector<uint8_t> pixels_;
};

// A tap fed by the test: events pushed with `feed` reach the recorder from its input thread.
class ScriptedTap : public MouseTap {
 public:
  explicit ScriptedTap(bool installs) : installs_(installs) {}
  bool install() override { return installs_; }
  // Blocks its thread until stop is called. The stop flag is looked at before the queue, so events
  // still queued by then are not delivered.
  void run(const std::function<void()>& on_listening, const std::function<void(const MouseEvent&)>& on_event) override {
    on_listening();
    std::unique_lock lock(mutex_);
    running_ = true;
    changed_.notify_all();
    for (;;) {
      changed_.wait(lock, [&] { return stopped_ || !queue_.empty(); });
      if (stopped_) break;
      MouseEvent e = queue_.front();
      queue_.pop_front();
      // The callback runs unlocked, so feed and stop can take the mutex meanwhile.
      lock.unlock();
      on_event(e);
      lock.lock();
      // Counted only after the callback returns; feed relies on this to know that an event was
      // handled.
      ++delivered_;
      changed_.notify_all();
    }
  }
  void stop() override {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }
  // Delivers the events and waits until the recorder has handled them.
  void feed(const std::vector<MouseEvent>& events) {
    // Neither wait has a timeout: run must be reached on another thread, and stop must not come
    // before feed returns.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return running_; });
    // Assumes an empty queue, hence one feed at a time: after 3 deliveries, feeding 9 events waits
    // for 12.
    const size_t target = delivered_ + events.size();
    queue_.insert(queue_.end(), events.begin(), events.end());
    changed_.notify_all();
    changed_.wait(lock, [&] { return delivered_ >= target; });
  }

 private:
  bool installs_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<MouseEvent> queue_;
  bool running_ = false, stopped_ = false;
  size_t delivered_ = 0;
};

struct FakePlatform : CapturePlatform {
  std::vector<DisplayTarget> targets{{5, "Fake", 0, 0, 64, 48, 64, 48, true}};
  bool granted = true, grant_on_request = true;
  std::string capture_error;  // non-empty: start_capture fails with this kind
  bool tap_installs = true;
  // Not owned: valid only while the recorder keeps the tap.
  ScriptedTap* last_tap = nullptr;
  int capture_requests = 0;
  PixelRect last_region;

  std::vector<DisplayTarget> displays() override { return targets; }
  bool capture_access_granted() override { return granted; }
  bool request_capture_access() override { return grant_on_request; }
  Result<std::unique_ptr<FrameSource>> start_capture(const DisplayTarget&, const PixelRect& region) override {
    // Counted before the error check, so refused captures are included.
    ++capture_requests;
    last_region = region;
    if (!capture_error.empty()) return err(capture_error);
    return std::unique_ptr<FrameSource>(new SolidFrameSource(region.width, region.height));
  }
  std::unique_ptr<MouseTap> mouse_tap() override {
    auto tap = std::make_unique<ScriptedTap>(tap_installs);
    last_tap = tap.get();
    return tap;
  }
};

}  // namespace vellorand::screen_record::testing
