#pragma once
// The four recorder commands as plain functions; the dispatcher reads their arguments.
#include "src/lib/app_handle.hpp"
#include "src/lib/result.hpp"
#include "src/screen_record/records.hpp"

#include <memory>
#include <mutex>
#include <optional>

namespace vellorand::screen_record {

class ActiveRecording;  // a running recording: encoder, threads, temporary file, mouse lists

// The managed recording state: one lock around at most one active recording.
struct ScreenRecordState {
  ScreenRecordState();
  ~ScreenRecordState();
  ScreenRecordState(const ScreenRecordState&) = delete;
  ScreenRecordState& operator=(const ScreenRecordState&) = delete;

  std::mutex mutex;
  std::unique_ptr<ActiveRecording> active;
};

// Main thread. Each answers its JSON value (null for start and cancel) or an error text.
Result<Json> screen_record_list_displays();
Result<Json> screen_record_start(AppHandle& app, ScreenRecordState& state, uint32_t display_id,
                                        uint32_t fps, float scale_factor, std::optional<CropRect> crop,
                                        std::optional<PointF> crop_origin_primary);
Result<Json> screen_record_stop(ScreenRecordState& state);
Result<Json> screen_record_cancel(ScreenRecordState& state);

}  // namespace vellorand::screen_record
