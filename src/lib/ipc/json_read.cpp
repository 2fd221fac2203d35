#include "src/lib/ipc/json_read.hpp"

#include "src/lib/texts.hpp"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>

namespace vellorand::ipc {
namespace {

// Shortest round-trip decimal without exponent, always with a decimal point ("30.0", "0.1").
std::string float_text(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string text = ec == std::errc() ? std::string(buf, end) : std::to_string(v);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

// A string as a debug-quoted literal: quotes and backslashes escaped, control characters named.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[12];
          std::snprintf(buf, sizeof buf, "\\u{%x}", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string invalid_value(const Json& found, const std::string& expected) {
  return "invalid value: " + describe_unexpected(found) + ", expected " + expected;
}

}  // namespace

std::string describe_unexpected(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_unsigned:
      return "integer `" + std::to_string(value.get<uint64_t>()) + "`";
    case Json::value_t::number_integer:
      return "integer `" + std::to_string(value.get<int64_t>()) + "`";
    case Json::value_t::number_float:
      return "floating point `" + float_text(value.get<double>()) + "`";
    case Json::value_t::string:
      return "string " + quoted(value.get_ref<const std::string&>());
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    case Json::value_t::binary:
      return "byte array";
    case Json::value_t::discarded:
      return "unit value";
  }
  return "unit value";
}

std::string invalid_type(const Json& found, const std::string& expected) {
  return "invalid type: " + describe_unexpected(found) + ", expected " + expected;
}

Result<uint32_t> read_u32(const Json& value) {
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v > std::numeric_limits<uint32_t>::max()) return err(invalid_value(value, "u32"));
    return static_cast<uint32_t>(v);
  }
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if (v < 0 || v > static_cast<int64_t>(std::numeric_limits<uint32_t>::max()))
      return err(invalid_value(value, "u32"));
    return static_cast<uint32_t>(v);
  }
  return err(invalid_type(value, "u32"));
}

Result<float> read_f32(const Json& value) {
  if (value.is_number()) return static_cast<float>(value.get<double>());
  return err(invalid_type(value, "f32"));
}

Result<std::string> read_string(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return err(invalid_type(value, "a string"));
}

Result<std::optional<std::string>> read_optional_string(const Json& value) {
  if (value.is_null()) return std::optional<std::string>();
  auto s = read_string(value);
  if (!s) return s.error();
  return std::optional<std::string>(std::move(s.value()));
}

Error ArgReader::fail(const std::string& key, const std::string& cause) const {
  return err(texts::invalid_args(key, call_.command, cause));
}

Result<const Json*> ArgReader::optional(const std::string& key) const {
  if (call_.has_bytes()) return fail(key, texts::bytes_payload(call_.command, key));
  const Json& args = call_.args();
  if (!args.is_object()) return static_cast<const Json*>(nullptr);
  auto it = args.find(key);
  return it == args.end() ? nullptr : &*it;
}

Result<const Json*> ArgReader::required(const std::string& key) const {
  auto value = optional(key);
  if (!value) return value;
  if (value.value() == nullptr) return fail(key, texts::missing_required_key(call_.command, key));
  return value;
}

template <class T, class Read>
Result<T> ArgReader::typed(const std::string& key, Read read) const {
  auto value = required(key);
  if (!value) return value.error();
  Result<T> out = read(*value.value());
  if (!out) return fail(key, out.error().text);
  return out;
}

Result<uint32_t> ArgReader::u32(const std::string& key) const { return typed<uint32_t>(key, read_u32); }
Result<float> ArgReader::f32(const std::string& key) const { return typed<float>(key, read_f32); }
Result<std::string> ArgReader::string(const std::string& key) const { return typed<std::string>(key, read_string); }

}  // namespace vellorand::ipc
