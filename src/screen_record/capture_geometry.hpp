#pragma once
// Pure geometry and naming rules of the recorder: display list entries, the captured region and
// its output size, the crop origin reported back, and mouse button names.
#include "src/lib/result.hpp"
#include "src/screen_record/capture_platform.hpp"
#include "src/screen_record/records.hpp"

#include <optional>
#include <string>
#include <vector>

namespace vellorand::screen_record {

// Display list answer; the single "Main display" entry when there is no display.
std::vector<DisplayInfo> display_infos(const std::vector<DisplayTarget>& targets);

// The display with `id`, else the primary one, else the first; nullopt when there is none.
std::optional<DisplayTarget> choose_display(const std::vector<DisplayTarget>& targets, uint32_t id);

// Whole pixels per point of a display (at least 1).
uint32_t backing_scale(const DisplayTarget& display);

struct CapturePlan {
  std::optional<CropRect> area;       // the crop clamped to the display, in display-local points
  PixelRect region;                   // what is captured: even width and height, inside the display
  double origin_x = 0, origin_y = 0;  // top-left of the region in global logical points
};

// Clamps the crop to the display and widens odd sizes to even ones. Refuses an empty or
// non-finite crop and one that lies outside the display.
Result<CapturePlan> plan_capture(const DisplayTarget& display, const std::optional<CropRect>& crop,
                                 const std::optional<PointF>& crop_origin_primary);

// `region` of a monitor `from_w` × `from_h` pixels, in the pixels of a picture of the same monitor
// `to_w` × `to_h` (a screen cast may be sent at another size): even width and height, inside it.
PixelRect scale_region(const PixelRect& region, uint32_t from_w, uint32_t from_h, uint32_t to_w, uint32_t to_h);

// "left", "middle", "right" or "other"; nullopt for the scroll wheel (buttons 4 to 7), which
// makes no click.
std::optional<std::string> click_button_name(unsigned x11_button);

}  // namespace vellorand::screen_record
