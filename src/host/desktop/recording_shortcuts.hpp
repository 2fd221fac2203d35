#pragma once
// Ctrl+Shift+. stops a running recording and Ctrl+Shift+, cancels it. The editor is hidden while it
// records (and so are the controls when the only monitor is recorded whole), so the keys are grabbed
// from the whole X display for the time of the recording, and released when it ends.
#include <gdk/gdk.h>

#include <functional>
#include <optional>
#include <string>

namespace vellorand::host {

// Whether a recording runs once the recorder has answered `command`: a started recording runs, a
// stopped or cancelled one (answered or not: either way nothing records any more) does not; other
// commands change nothing.
std::optional<bool> recording_runs_after(const std::string& command, bool ok);

class RecordingShortcuts {
 public:
  // The callbacks run on the main thread at each press while the keys are grabbed.
  RecordingShortcuts(std::function<void()> on_stop, std::function<void()> on_cancel)
      : on_stop_(std::move(on_stop)), on_cancel_(std::move(on_cancel)) {}
  ~RecordingShortcuts() { release(); }
  RecordingShortcuts(const RecordingShortcuts&) = delete;
  RecordingShortcuts& operator=(const RecordingShortcuts&) = delete;

  // Main thread: grabs the keys while a recording runs.
  void set_recording(bool recording) { recording ? grab() : release(); }
  bool grabbed() const { return grabbed_; }

 private:
  void grab();
  void release();
  static GdkFilterReturn on_event(GdkXEvent* xevent, GdkEvent*, gpointer self) noexcept;

  std::function<void()> on_stop_;
  std::function<void()> on_cancel_;
  bool grabbed_ = false;
  int stop_keycode_ = 0;
  int cancel_keycode_ = 0;
};

}  // namespace vellorand::host
