/*
 * Works out which pixels of a display to capture and where they lie on the desktop. Crops arrive
 * in display-local points, are clamped there, and are then turned into pixels with the
 * whole-number scale from backing_scale. Widths and heights are made even, and since that can move
 * or widen the region, plan_capture also reports the origin of what is really captured. The
 * functions share no state, so the results depend on the arguments alone.
 */
#include "src/screen_record/capture_geometry.hpp"

#include "src/lib/utf8.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vellorand::screen_record {
namespace {

// Converting an out-of-range or NaN double to int32_t is undefined behaviour, so those cases are
// settled before the cast: NaN gives 0 and the rest stop at the nearest limit.
int32_t saturating_i32(double v) {
  if (std::isnan(v)) return 0;
  v = std::trunc(v);
  if (v <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (v >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// Captured length in pixels of `points`: whole points, an odd count widened to the next even one,
// times the scale, rounded down to even, and never more than the display holds.
uint32_t even_length_px(double points, uint32_t scale, uint32_t display_px) {
  // At scale 2, 101.6 points become 101, then 102, then 204 pixels. Anything below one point
  // counts as 1 and is widened to 2.
  double whole = std::max(1.0, std::trunc(points));
  if (std::fmod(whole, 2.0) != 0) whole += 1;
  const double px = std::min(whole * scale, static_cast<double>(display_px));
  // An even count times a whole scale is even already, so the mask matters when the display's own
  // size was the smaller one: 1367 becomes 1366. A display of 0 or 1 pixels gives 0, which
  // plan_capture refuses.
  return static_cast<uint32_t>(px) & ~1u;
}

}  // namespace

std::vector<DisplayInfo> display_infos(const std::vector<DisplayTarget>& targets) {
  if (targets.empty()) return {DisplayInfo{0, "Main display", 0, 0, 0, 0, true}};
  std::vector<DisplayInfo> out;
  for (const auto& t : targets) {
    // Positions come in points but are listed in pixels. A display 1440 points and 2880 pixels
    // wide has factor 2, so x = -1440 is listed as -2880. A width of 0 would divide by zero, so
    // the factor is then 1.
    const double factor = t.width > 0 ? t.width_px / t.width : 1.0;
    out.push_back(DisplayInfo{t.id, t.name.empty() ? "Unknown Display " + std::to_string(t.id) : lossy_utf8(t.name),
                              t.width_px, t.height_px, saturating_i32(t.x * factor), saturating_i32(t.y * factor),
                              t.primary});
  }
  return out;
}

std::optional<DisplayTarget> choose_display(const std::vector<DisplayTarget>& targets, uint32_t id) {
  for (const auto& t : targets)
    if (t.id == id) return t;
  for (const auto& t : targets)
    if (t.primary) return t;
  if (!targets.empty()) return targets.front();
  return std::nullopt;
}

uint32_t backing_scale(const DisplayTarget& d) {
  if (d.width <= 0) return 1;
  return std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(d.width_px / d.width)));
}

Result<CapturePlan> plan_capture(const DisplayTarget& d, const std::optional<CropRect>& crop,
                                 const std::optional<PointF>& crop_origin_primary) {
  const uint32_t scale = backing_scale(d);
  CapturePlan plan;
  if (!crop) {
    // Without a crop the area stays unset and the region is the whole display, less one pixel
    // column or row where its size is odd.
    plan.region = {0, 0, d.width_px & ~1u, d.height_px & ~1u};
    plan.origin_x = crop_origin_primary ? crop_origin_primary->x : d.x;
    plan.origin_y = crop_origin_primary ? crop_origin_primary->y : d.y;
    return plan;
  }
  const CropRect& c = *crop;
  const bool finite = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.width) && std::isfinite(c.height);
  // NaN compares false with everything, so the size tests alone would let it through.
  if (!finite || c.width <= 0 || c.height <= 0) return err("Crop region is empty");
  const double x0 = std::max(c.x, 0.0), x1 = std::min(c.x + c.width, d.width);
  const double y0 = std::max(c.y, 0.0), y1 = std::min(c.y + c.height, d.height);
  if (x1 <= x0 || y1 <= y0) return err("Crop region lies outside the display");
  plan.area = CropRect{x0, y0, x1 - x0, y1 - y0};

  const uint32_t w = even_length_px(x1 - x0, scale, d.width_px);
  const uint32_t h = even_length_px(y1 - y0, scale, d.height_px);
  if (w == 0 || h == 0) return err("Crop region lies outside the display");
  // A region widened past the right or bottom edge moves back inside the display.
  const auto px_x = std::clamp<int64_t>(static_cast<int64_t>(std::floor(x0 * scale)), 0, d.width_px - w);
  // even_length_px keeps w and h within the display, so these unsigned subtractions cannot wrap
  // and the upper bound is never below 0, as std::clamp requires.
  const auto px_y = std::clamp<int64_t>(static_cast<int64_t>(std::floor(y0 * scale)), 0, d.height_px - h);
  plan.region = {static_cast<int32_t>(px_x), static_cast<int32_t>(px_y), w, h};

  // Where the captured pixels start, as seen from the requested crop.
  const double shift_x = static_cast<double>(px_x) / scale - c.x;
  // On a display 1000 points wide at scale 2, a crop at x = 997 of width 3 becomes 8 pixels wide
  // and starts at 1992 instead of 1994, so shift_x is 996 - 997 = -1. A crop starting at -10 gets
  // a shift of +10.
  const double shift_y = static_cast<double>(px_y) / scale - c.y;
  // A given origin is the caller's own position for the requested crop, so it needs just the
  // shift. Otherwise the position is built from the display's origin and the crop's offset in it.
  if (crop_origin_primary) {
    plan.origin_x = crop_origin_primary->x + shift_x;
    plan.origin_y = crop_origin_primary->y + shift_y;
  } else {
    plan.origin_x = d.x + c.x + shift_x;
    plan.origin_y = d.y + c.y + shift_y;
  }
  return plan;
}

std::optional<std::string> click_button_name(unsigned b) {
  switch (b) {
    case 1:
      return "left";
    case 2:
      return "middle";
    case 3:
      return "right";
    case 4:
    case 5:
    case 6:
    case 7:
      return std::nullopt;
    default:
      return "other";
  }
}

PixelRect scale_region(const PixelRect& region, uint32_t from_w, uint32_t from_h, uint32_t to_w, uint32_t to_h) {
  // Returning here for a zero source size also keeps the divisions below from dividing by zero.
  if (from_w == 0 || from_h == 0 || (from_w == to_w && from_h == to_h)) return region;
  const double sx = double(to_w) / from_w, sy = double(to_h) / from_h;
  auto scaled = [](int64_t v, double s, uint32_t limit) {
    return static_cast<uint32_t>(std::clamp<int64_t>(std::llround(v * s), 0, limit));
  };
  PixelRect out;
  out.x = static_cast<int32_t>(scaled(region.x, sx, to_w));
  out.y = static_cast<int32_t>(scaled(region.y, sy, to_h));
  // out.x is at most to_w, so the subtraction cannot wrap, and the cap keeps rounding from pushing
  // the right edge outside. From 1920 to 1280 wide, x = 100 and width 800 become 67 and 533, then
  // 532.
  out.width = std::min(scaled(region.width, sx, to_w), to_w - out.x) & ~1u;
  out.height = std::min(scaled(region.height, sy, to_h), to_h - out.y) & ~1u;
  return out;
}

}  // namespace vellorand::screen_record
