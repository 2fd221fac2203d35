#pragma once
// Ctrl+Shift+. stops a running recording. The editor is hidden while it records, so the key is
// grabbed from the whole X display for the time of the recording, and released when it ends.
#include <gdk/gdk.h>

#include <functional>
#include <string>

namespace vellorand::host {

class StopShortcut {
 public:
  // `on_press` runs on the main thread at each press while the key is grabbed.
  explicit StopShortcut(std::function<void()> on_press) : on_press_(std::move(on_press)) {}
  ~StopShortcut() { release(); }
  StopShortcut(const StopShortcut&) = delete;
  StopShortcut& operator=(const StopShortcut&) = delete;

  // Main thread. Follows the recorder's commands: a started recording grabs the key, a stopped or
  // cancelled one (answered or not: either way nothing records any more) releases it.
  void follow(const std::string& command, bool ok);
  bool grabbed() const { return grabbed_; }

 private:
  void grab();
  void release();
  static GdkFilterReturn on_event(GdkXEvent* xevent, GdkEvent*, gpointer self) noexcept;

  std::function<void()> on_press_;
  bool grabbed_ = false;
  int keycode_ = 0;
};

}  // namespace vellorand::host
