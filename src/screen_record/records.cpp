/*
 * Turns JSON arguments into crop rectangles and points, and turns display, recording and progress
 * records into JSON. Reading goes through one template that accepts an object or an array and
 * keeps three outcomes apart: an error, an absent value and a complete record. On the way out,
 * coordinates and the scale factor pass through helpers that keep floats short and replace
 * non-finite numbers with null. Nothing here holds state between calls.
 */
#include "src/screen_record/records.hpp"

#include "src/lib/ipc/json_read.hpp"
#include "src/lib/texts.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace vellorand::screen_record {
namespace {

// Reads a record of N floating-point fields from an object by key or from an array by position.
template <size_t N>
Result<std::optional<std::array<double, N>>> read_fields(const Json* value, std::string_view type_name,
                                                         const std::array<const char*, N>& keys) {
  // An absent or null value is a success holding an empty optional, not an error.
  if (value == nullptr || value->is_null()) return std::optional<std::array<double, N>>{};
  std::array<double, N> out{};
  if (value->is_object()) {
    // Unknown keys are skipped. A bad number is reported as soon as it is met, before any missing
    // field; missing fields are then reported in the order of `keys`.
    std::array<bool, N> seen{};
    for (auto it = value->begin(); it != value->end(); ++it) {
      for (size_t i = 0; i < N; ++i) {
        if (it.key() != keys[i]) continue;
        auto number = ipc::read_f64(it.value());
        if (!number) return number.error();
        out[i] = number.value();
        seen[i] = true;
      }
    }
    for (size_t i = 0; i < N; ++i) {
      if (!seen[i]) return err(texts::missing_field(keys[i]));
    }
    return std::optional{out};
  }
  if (value->is_array()) {
    // Elements are read before the length is judged, so a bad element among the first N wins over
    // a wrong count. Three good numbers for a CropRect end in the too-few error with 3 and 4.
    const size_t n = value->size();
    for (size_t i = 0; i < std::min(n, N); ++i) {
      auto number = ipc::read_f64((*value)[i]);
      if (!number) return number.error();
      out[i] = number.value();
    }
    if (n < N) return err(texts::too_few_elements(n, "struct " + std::string(type_name), N));
    if (n > N) return err(texts::too_many_elements(n));
    return std::optional{out};
  }
  return err(ipc::invalid_type(*value, "struct " + std::string(type_name)));
}

template <class T>
std::string shortest_chars(T value) {
  // Without a precision, to_chars writes the fewest digits that read back to the same value of
  // type T, so float and double must not be mixed up here.
  std::array<char, 64> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

Json cursor_json(const CursorSample& s) {
  Json j = Json::object();
  j["tMs"] = s.t_ms;
  j["x"] = float_json(s.x);
  j["y"] = float_json(s.y);
  return j;
}

Json click_json(const ClickEvent& c) {
  Json j = Json::object();
  j["tMs"] = c.t_ms;
  j["x"] = float_json(c.x);
  j["y"] = float_json(c.y);
  j["button"] = c.button;
  j["kind"] = c.kind;
  return j;
}

// JSON has no notation for NaN or infinity, so both become null.
Json double_json(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

}  // namespace

// The key order is also the position order of the array form, and it must match the indexes used
// to build the rectangle: [10, 20, 300, 200] gives x 10, y 20, width 300, height 200.
Result<std::optional<CropRect>> read_crop_rect(const Json* value) {
  auto fields = read_fields<4>(value, "CropRect", {"x", "y", "width", "height"});
  if (!fields) return fields.error();
  if (!fields->has_value()) return std::optional<CropRect>{};
  const auto& f = **fields;
  return std::optional{CropRect{f[0], f[1], f[2], f[3]}};
}

Result<std::optional<PointF>> read_point_f(const Json* value) {
  auto fields = read_fields<2>(value, "PointF", {"x", "y"});
  if (!fields) return fields.error();
  if (!fields->has_value()) return std::optional<PointF>{};
  const auto& f = **fields;
  return std::optional{PointF{f[0], f[1]}};
}

Json float_json(float value) {
  if (!std::isfinite(value)) return nullptr;
  // The shortest text that reads back to this float, held as the double it names, so that the
  // writer prints 1.1 and not 1.100000023841858.
  return Json(std::strtod(shortest_chars(value).c_str(), nullptr));
}

// Drops the plus sign of an exponent, so 1e+20 becomes "1e20"; a whole number stays bare, 2 giving
// "2".
std::string shortest_text(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::string s = shortest_chars(value);
  if (auto e = s.find("e+"); e != std::string::npos) s.erase(e + 1, 1);
  return s;
}

// Unlike shortest_text, marks whole numbers as floating point: 5 becomes "5.0", while "1e20" has
// an exponent and stays. NaN and infinities return early, or they would get the suffix too.
std::string debug_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::string s = shortest_chars(value);
  if (auto e = s.find("e+"); e != std::string::npos) s.erase(e + 1, 1);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

Json to_json(const DisplayInfo& d) {
  Json j = Json::object();
  j["id"] = d.id;
  j["name"] = d.name;
  j["width"] = d.width;
  j["height"] = d.height;
  j["originX"] = d.origin_x;
  j["originY"] = d.origin_y;
  j["isPrimary"] = d.is_primary;
  return j;
}

// No displays gives an empty array, not null.
Json to_json(const std::vector<DisplayInfo>& displays) {
  Json j = Json::array();
  for (const auto& d : displays) j.push_back(to_json(d));
  return j;
}

Json to_json(const RecordingResult& r) {
  Json j = Json::object();
  j["outputPath"] = r.output_path;
  j["width"] = r.width;
  j["height"] = r.height;
  j["durationMs"] = r.duration_ms;
  j["fps"] = r.fps;
  j["backingScaleFactor"] = float_json(r.backing_scale_factor);
  j["cropXLogical"] = double_json(r.crop_x_logical);
  j["cropYLogical"] = double_json(r.crop_y_logical);
  Json track = Json::array();
  for (const auto& s : r.cursor_track) track.push_back(cursor_json(s));
  j["cursorTrack"] = std::move(track);
  Json clicks = Json::array();
  for (const auto& c : r.clicks) clicks.push_back(click_json(c));
  j["clicks"] = std::move(clicks);
  return j;
}

Json tick_json(uint32_t elapsed_ms) {
  Json j = Json::object();
  j["elapsedMs"] = elapsed_ms;
  return j;
}

// A full-screen example reads "CropRect { x: 0.0, y: 0.0, width: 1280.0, height: 720.0 }".
std::string describe(const CropRect& c) {
  return "CropRect { x: " + debug_text(c.x) + ", y: " + debug_text(c.y) + ", width: " + debug_text(c.width) +
         ", height: " + debug_text(c.height) + " }";
}

}  // namespace vellorand::screen_record
