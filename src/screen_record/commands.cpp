#include "src/screen_record/commands.hpp"

namespace vellorand::screen_record {

class ActiveRecording {};

ScreenRecordState::ScreenRecordState() = default;
ScreenRecordState::~ScreenRecordState() = default;

Result<Json> screen_record_list_displays() { return err("not implemented"); }

Result<Json> screen_record_start(AppHandle&, ScreenRecordState&, uint32_t, uint32_t, float, std::optional<CropRect>,
                                 std::optional<PointF>) {
  return err("not implemented");
}

Result<Json> screen_record_stop(ScreenRecordState&) { return err("No active recording"); }

Result<Json> screen_record_cancel(ScreenRecordState&) { return Json(nullptr); }

}  // namespace vellorand::screen_record
