/*
 * Reads typed values out of a call's JSON arguments and words the errors when they do not fit. The
 * free read functions convert a single value; Args finds the value for a key, hands it to one of
 * them and adds the key and command to a failure. Lookups by key all pass through Args::optional,
 * which is where a refused bytes payload is turned down. Args points at the arguments inside the
 * Invocation, so the Invocation has to outlive it.
 */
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
  // NaN and infinity leave early; their text has no point, so the last step would turn "inf" into
  // "inf.0".
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // Room for the longest fixed forms: the largest double has 309 digits before the point, and the
  // smallest ones need about 324 after it.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string text = ec == std::errc() ? std::string(buf, end) : std::to_string(v);
  // A whole number comes out of to_chars without a point: 30 gives "30", which becomes "30.0".
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

// A string as a debug-quoted literal: quotes and backslashes escaped, control characters named.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  // Unsigned, because with a signed char the bytes of UTF-8 text would be negative and pass for
  // control characters below 0x20. As it is, they are copied unchanged.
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

}  // namespace

std::string describe_unexpected(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    // Signed and unsigned integers are fetched by their own type: 18446744073709551615 read as
    // int64_t would print as -1.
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
  return texts::invalid_type(describe_unexpected(found), expected);
}

namespace {
// For a value of the right type that does not fit the range; a wrong type goes to invalid_type
// instead.
Error out_of_range(const Json& found, const std::string& expected) {
  return err(texts::invalid_value(describe_unexpected(found), expected));
}
}  // namespace

Result<uint32_t> read_u32(const Json& value) {
  // is_number_integer is true for unsigned values too, so this test must come first; a number
  // above the int64_t range would otherwise turn negative. 4294967295 passes and 4294967296 is
  // refused.
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v > std::numeric_limits<uint32_t>::max()) return out_of_range(value, "u32");
    return static_cast<uint32_t>(v);
  }
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    // The parser stores only negative integers as signed, but a value built in code from an int
    // may be signed and positive, hence both bounds.
    if (v < 0 || v > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) return out_of_range(value, "u32");
    return static_cast<uint32_t>(v);
  }
  // A float is refused even when it is whole: 3.0 is reported as a wrong type.
  return err(invalid_type(value, "u32"));
}

Result<int64_t> read_i64(const Json& value) {
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    // Checked before the cast: 9223372036854775807 passes, and one more is refused instead of
    // wrapping to a negative number.
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return out_of_range(value, "i64");
    return static_cast<int64_t>(v);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  return err(invalid_type(value, "i64"));
}

Result<float> read_f32(const Json& value) {
  // Integers are accepted as well, so 30 reads as 30.0; the value is rounded to the nearest float
  // precision.
  if (value.is_number()) return static_cast<float>(value.get<double>());
  return err(invalid_type(value, "f32"));
}

Result<double> read_f64(const Json& value) {
  if (value.is_number()) return value.get<double>();
  return err(invalid_type(value, "f64"));
}

Result<bool> read_bool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  return err(invalid_type(value, "a boolean"));
}

Result<std::string> read_string(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return err(invalid_type(value, "a string"));
}

Result<std::optional<std::string>> read_optional_string(const Json& value) {
  // Only null means "no value"; an empty string is kept as a string.
  if (value.is_null()) return std::optional<std::string>();
  auto s = read_string(value);
  if (!s) return s.error();
  return std::optional<std::string>(std::move(s.value()));
}

namespace {

// A static object, so that an Args made for a missing key has something to refer to that outlasts
// the call.
const Json& empty_object() {
  static const Json empty = Json::object();
  return empty;
}

// Error texts name the command without its plugin: "plugin:fs|read_file" gives "read_file", and a
// name without a bar stays whole.
std::string short_name(const std::string& command) {
  auto bar = command.rfind('|');
  return bar == std::string::npos ? command : command.substr(bar + 1);
}

}  // namespace

// For a bytes call args() yields the header arguments, so unless bytes are refused, keys are
// looked up there. A constructor cannot return an error, so the refusal is only noted here and
// reported by the first lookup.
Args::Args(const Invocation& call, OnBytes on_bytes)
    : args_(&call.args()),
      command_(short_name(call.command)),
      refused_(call.has_bytes() && on_bytes == OnBytes::refuse) {}

Error Args::invalid(const std::string& key, const std::string& cause) const {
  return err(texts::invalid_args(key, command_, cause));
}

// Has three outcomes: an error for a refused payload, a null pointer for an absent key, or a
// pointer to the value, which may itself be JSON null. Arguments that are not an object count as
// having no keys.
Result<const Json*> Args::optional(const std::string& key) const {
  if (refused_) return invalid(key, texts::bytes_payload(command_, key));
  if (!args_->is_object()) return static_cast<const Json*>(nullptr);
  auto it = args_->find(key);
  return it == args_->end() ? nullptr : &*it;
}

Result<const Json*> Args::required(const std::string& key) const {
  auto value = optional(key);
  if (!value) return value;
  // Only absence fails here. A key holding null gets through, and it is up to the caller to accept
  // it or not.
  if (value.value() == nullptr) return invalid(key, texts::missing_required_key(command_, key));
  return value;
}

// Folds a refused payload, an absent key and null into one nullptr; callers that must report the
// reason need optional or required.
const Json* Args::find(const std::string& key) const {
  auto value = optional(key);
  if (!value || value.value() == nullptr || value.value()->is_null()) return nullptr;
  return value.value();
}

template <class T, class Read>
Result<T> Args::typed(const std::string& key, Read read) const {
  auto value = required(key);
  // This error already names the key and command, so it is passed on as it is; only the reader's
  // bare cause below gets wrapped.
  if (!value) return value.error();
  Result<T> out = read(*value.value());
  if (!out) return invalid(key, out.error().text);
  return out;
}

template <class T, class Read>
Result<std::optional<T>> Args::typed_optional(const std::string& key, Read read) const {
  auto value = optional(key);
  if (!value) return value.error();
  // Absent and null both mean no value, but a value of the wrong type is still an error.
  if (value.value() == nullptr || value.value()->is_null()) return std::optional<T>();
  Result<T> out = read(*value.value());
  if (!out) return invalid(key, out.error().text);
  return std::optional<T>(std::move(out.value()));
}

Result<uint32_t> Args::u32(const std::string& key) const { return typed<uint32_t>(key, read_u32); }
Result<float> Args::f32(const std::string& key) const { return typed<float>(key, read_f32); }
Result<std::string> Args::string(const std::string& key) const { return typed<std::string>(key, read_string); }
Result<std::int64_t> Args::integer(const std::string& key) const { return typed<int64_t>(key, read_i64); }

Result<double> Args::number(const std::string& key) const { return typed<double>(key, read_f64); }

Result<std::optional<double>> Args::optional_number(const std::string& key) const {
  return typed_optional<double>(key, read_f64);
}

Result<std::optional<std::string>> Args::optional_string(const std::string& key) const {
  // Uses the plain string reader, as typed_optional has dealt with null by then.
  return typed_optional<std::string>(key, read_string);
}

Result<std::optional<std::int64_t>> Args::optional_integer(const std::string& key) const {
  return typed_optional<int64_t>(key, read_i64);
}

// The fallback stands in for an absent or null key only; the string "true" is an error, not a yes.
Result<bool> Args::flag(const std::string& key, bool fallback) const {
  auto value = typed_optional<bool>(key, read_bool);
  if (!value) return value.error();
  return value->value_or(fallback);
}

Result<std::vector<std::string>> Args::strings(const std::string& key) const {
  auto value = optional(key);
  if (!value) return value.error();
  std::vector<std::string> out;
  const Json* list = value.value();
  // An absent or null list reads as empty. Past this point a single item that is not a string,
  // null included, fails the whole list.
  if (list == nullptr || list->is_null()) return out;
  if (!list->is_array()) return invalid(key, invalid_type(*list, "a sequence"));
  for (const auto& item : *list) {
    auto s = read_string(item);
    if (!s) return invalid(key, s.error().text);
    out.push_back(std::move(s.value()));
  }
  return out;
}

Result<Json> Args::value(const std::string& key) const {
  auto value = required(key);
  if (!value) return value.error();
  // Returns a copy, which stays usable after the call is gone. A null value is returned like any
  // other.
  return *value.value();
}

Result<Args> Args::object(const std::string& key) const {
  auto value = optional(key);
  if (!value) return value.error();
  const Json* nested = value.value();
  // The nested Args keeps the outer command name, so its errors name the same command. It can pass
  // false for refused, because a refused payload has already returned above.
  if (nested == nullptr || nested->is_null()) return Args(empty_object(), command_, false);
  if (!nested->is_object()) return invalid(key, invalid_type(*nested, "a map"));
  return Args(*nested, command_, false);
}

Result<std::vector<Args>> Args::objects(const std::string& key) const {
  auto value = optional(key);
  if (!value) return value.error();
  std::vector<Args> out;
  const Json* list = value.value();
  if (list == nullptr || list->is_null()) return out;
  if (!list->is_array()) return invalid(key, invalid_type(*list, "a sequence"));
  for (const auto& item : *list) {
    // Checked item by item: [{}, null] fails as a whole, with null reported as the unexpected
    // type.
    if (!item.is_object()) return invalid(key, invalid_type(item, "a map"));
    out.push_back(Args(item, command_, false));
  }
  return out;
}

// A bytes call yields its entire payload whatever the key. A JSON call must hold a string under
// the key, whose bytes are returned as they stand, with no decoding.
Result<std::string> payload_bytes(const Invocation& call, const Args& args, const std::string& key) {
  if (call.has_bytes()) return std::get<Bytes>(call.payload).data;
  auto value = args.required(key);
  if (!value) return value.error();
  if (value.value()->is_string()) return value.value()->get<std::string>();
  return args.invalid(key, invalid_type(*value.value(), "raw bytes"));
}

}  // namespace vellorand::ipc
