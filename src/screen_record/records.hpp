#pragma once
// Records exchanged between the recorder and the pages, with their JSON forms.
#include "src/lib/result.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellorand::screen_record {

using Json = nlohmann::ordered_json;  // keeps keys in the order they were written

struct DisplayInfo {
  uint32_t id = 0;
  std::string name;
  uint32_t width = 0;
  uint32_t height = 0;
  int32_t origin_x = 0;
  int32_t origin_y = 0;
  bool is_primary = false;
};

struct CropRect {
  double x = 0, y = 0, width = 0, height = 0;
};

struct PointF {
  double x = 0, y = 0;
};

struct CursorSample {
  uint32_t t_ms = 0;
  float x = 0, y = 0;
};

struct ClickEvent {
  uint32_t t_ms = 0;
  float x = 0, y = 0;
  std::string button;  // "left", "right", "middle", "other"
  std::string kind;    // "down", "up"
};

struct RecordingResult {
  std::string output_path;
  uint32_t width = 0, height = 0;
  uint32_t duration_ms = 0;
  uint32_t fps = 0;
  float backing_scale_factor = 1;
  double crop_x_logical = 0, crop_y_logical = 0;
  std::vector<CursorSample> cursor_track;
  std::vector<ClickEvent> clicks;
};

// Optional records of the start command: absent or null gives nullopt; an object by key or an
// array in field order gives the record; the error text is the cause the dispatcher reports.
Result<std::optional<CropRect>> read_crop_rect(const Json* value);
Result<std::optional<PointF>> read_point_f(const Json* value);

// JSON with keys in declared order; 32-bit floats are written in their shortest form (1.1, not
// 1.100000023841858) and non-finite floats as null.
Json to_json(const DisplayInfo& display);
Json to_json(const std::vector<DisplayInfo>& displays);
Json to_json(const RecordingResult& result);
Json tick_json(uint32_t elapsed_ms);
// "CropRect { x: 10.0, y: 20.0, width: 300.0, height: 200.0 }"
std::string describe(const CropRect& crop);

// A 32-bit float as a JSON number in its shortest form; null when not finite.
Json float_json(float value);
// Shortest text of a float without a forced fraction: 2 for 2.0, 1.5 for 1.5.
std::string shortest_text(float value);
// Shortest text of a double with at least one fractional digit: 10.0 for ten, 0.1, 1e20.
std::string debug_text(double value);

}  // namespace vellorand::screen_record
