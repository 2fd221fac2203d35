#pragma once
// The four recorder commands as plain functions; the dispatcher reads their arguments.
#include "src/lib/app_handle.hpp"
#include "src/lib/result.hpp"
#include "src/screen_record/capture_platform.hpp"
#include "src/screen_record/records.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace vellorand::screen_record {

class ActiveRecording;  // a running recording: encoder, threads, temporary file, mouse lists

// How the recorder reaches the system. Empty members mean the real thing: X11 on $DISPLAY and the
// ffmpeg search beside the executable, in the sidecar folder, then the system's.
struct RecorderEnvironment {
  std::shared_ptr<CapturePlatform> platform;
  std::function<std::optional<std::filesystem::path>(const AppPaths&)> find_ffmpeg;
};

// The managed recording state: one lock around at most one active recording.
struct ScreenRecordState {
  ScreenRecordState();
  explicit ScreenRecordState(RecorderEnvironment env);
  ~ScreenRecordState();  // cancels a recording still running
  ScreenRecordState(const ScreenRecordState&) = delete;
  ScreenRecordState& operator=(const ScreenRecordState&) = delete;

  std::mutex mutex;
  std::unique_ptr<ActiveRecording> active;
  RecorderEnvironment env;
};

// Main thread. Each answers its JSON value (null for start and cancel) or an error text.
Result<Json> screen_record_list_displays();
Result<Json> screen_record_list_displays(CapturePlatform& platform);
Result<Json> screen_record_start(AppHandle& app, ScreenRecordState& state, uint32_t display_id, uint32_t fps,
                                 float scale_factor, std::optional<CropRect> crop,
                                 std::optional<PointF> crop_origin_primary);
Result<Json> screen_record_stop(ScreenRecordState& state);
Result<Json> screen_record_cancel(ScreenRecordState& state);

}  // namespace vellorand::screen_record
