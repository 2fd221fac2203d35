#include "src/screen_record/records.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace vellorand::screen_record {
namespace {

// How the JSON reader names a value it did not expect ("string \"a\"", "integer `5`", "map").
std::string unexpected(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::string:
      return "string " + Json(v.get<std::string>()).dump();
    case Json::value_t::number_integer:
      return "integer `" + std::to_string(v.get<int64_t>()) + "`";
    case Json::value_t::number_unsigned:
      return "integer `" + std::to_string(v.get<uint64_t>()) + "`";
    case Json::value_t::number_float:
      return "floating point `" + debug_text(v.get<double>()) + "`";
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

std::string invalid_type(const Json& v, std::string_view expected) {
  return "invalid type: " + unexpected(v) + ", expected " + std::string(expected);
}

// Reads a record of N floating-point fields from an object by key or from an array by position.
template <size_t N>
Result<std::optional<std::array<double, N>>> read_fields(const Json* value, std::string_view type_name,
                                                         const std::array<const char*, N>& keys) {
  if (value == nullptr || value->is_null()) return std::optional<std::array<double, N>>{};
  std::array<double, N> out{};
  if (value->is_object()) {
    std::array<bool, N> seen{};
    for (auto it = value->begin(); it != value->end(); ++it) {
      for (size_t i = 0; i < N; ++i) {
        if (it.key() != keys[i]) continue;
        if (!it.value().is_number()) return err(invalid_type(it.value(), "f64"));
        out[i] = it.value().get<double>();
        seen[i] = true;
      }
    }
    for (size_t i = 0; i < N; ++i) {
      if (!seen[i]) return err(std::string("missing field `") + keys[i] + "`");
    }
    return std::optional{out};
  }
  if (value->is_array()) {
    const size_t n = value->size();
    for (size_t i = 0; i < std::min(n, N); ++i) {
      const Json& element = (*value)[i];
      if (!element.is_number()) return err(invalid_type(element, "f64"));
      out[i] = element.get<double>();
    }
    if (n < N) {
      return err("invalid length " + std::to_string(n) + ", expected struct " + std::string(type_name) + " with " +
                 std::to_string(N) + " elements");
    }
    if (n > N) return err("invalid length " + std::to_string(n) + ", expected fewer elements in array");
    return std::optional{out};
  }
  return err(invalid_type(*value, "struct " + std::string(type_name)));
}

template <class T>
std::string shortest_chars(T value) {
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

Json double_json(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

}  // namespace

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

std::string valid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xbf;  // allowed range of the second byte
    if (c < 0x80)
      len = 1;
    else if (c >= 0xc2 && c <= 0xdf)
      len = 2;
    else if (c == 0xe0)
      len = 3, lo = 0xa0;
    else if ((c >= 0xe1 && c <= 0xec) || c == 0xee || c == 0xef)
      len = 3;
    else if (c == 0xed)
      len = 3, hi = 0x9f;
    else if (c == 0xf0)
      len = 4, lo = 0x90;
    else if (c >= 0xf1 && c <= 0xf3)
      len = 4;
    else if (c == 0xf4)
      len = 4, hi = 0x8f;
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      const unsigned char b = p[i + k];
      ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xbf);
    }
    if (ok) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

Json float_json(float value) {
  if (!std::isfinite(value)) return nullptr;
  // The shortest text that reads back to this float, held as the double it names, so that the
  // writer prints 1.1 and not 1.100000023841858.
  return Json(std::strtod(shortest_chars(value).c_str(), nullptr));
}

std::string shortest_text(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::string s = shortest_chars(value);
  if (auto e = s.find("e+"); e != std::string::npos) s.erase(e + 1, 1);
  return s;
}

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

std::string describe(const CropRect& c) {
  return "CropRect { x: " + debug_text(c.x) + ", y: " + debug_text(c.y) + ", width: " + debug_text(c.width) +
         ", height: " + debug_text(c.height) + " }";
}

}  // namespace vellorand::screen_record
