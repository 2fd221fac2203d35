#pragma once
// The one reader of page arguments, for the application's commands, the plugins and the recorder's
// records: typed reads that refuse a mismatch with the same cause text wherever it happens
// ("invalid type: floating point `30.5`, expected u32").
#include "src/lib/ipc/invocation.hpp"
#include "src/lib/result.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vellorand::ipc {

// How a JSON value is named in a mismatch text: "null", "boolean `true`", "integer `-1`",
// "floating point `30.5`", "string \"30\"", "sequence", "map".
std::string describe_unexpected(const Json& value);
// "invalid type: <found>, expected <expected>"
std::string invalid_type(const Json& found, const std::string& expected);

// Reads of one value; the error text is the cause alone, without the key.
Result<uint32_t> read_u32(const Json& value);
Result<int64_t> read_i64(const Json& value);
Result<float> read_f32(const Json& value);
Result<double> read_f64(const Json& value);
Result<bool> read_bool(const Json& value);
Result<std::string> read_string(const Json& value);
Result<std::optional<std::string>> read_optional_string(const Json& value);

// Reads one command's page arguments key by key; each failure is the full invalid-args text
// ("invalid args `fps` for command `screen_record_start`: <cause>"). The arguments must outlive it.
class Args {
 public:
  // What the reader does when the call carried raw bytes instead of a JSON body.
  enum class OnBytes {
    refuse,       // every read fails: the command takes no bytes
    read_header,  // keys are read from the call's header arguments; the bytes are the command's data
  };
  explicit Args(const Invocation& call, OnBytes on_bytes = OnBytes::read_header);

  // The value under `key`: absent keys and non-object arguments are refused.
  Result<const Json*> required(const std::string& key) const;
  // The value under `key`, or nullptr when absent.
  Result<const Json*> optional(const std::string& key) const;
  // The value under `key`, or nullptr when absent or null.
  const Json* find(const std::string& key) const;

  Result<uint32_t> u32(const std::string& key) const;
  Result<float> f32(const std::string& key) const;
  Result<std::string> string(const std::string& key) const;
  Result<std::int64_t> integer(const std::string& key) const;
  Result<double> number(const std::string& key) const;  // any finite number
  // Absent or null give nothing.
  Result<std::optional<std::string>> optional_string(const std::string& key) const;
  Result<std::optional<std::int64_t>> optional_integer(const std::string& key) const;
  Result<std::optional<double>> optional_number(const std::string& key) const;
  Result<bool> flag(const std::string& key, bool fallback) const;          // absent or null gives `fallback`
  Result<std::vector<std::string>> strings(const std::string& key) const;  // absent or null gives empty
  Result<Json> value(const std::string& key) const;                        // any JSON, null included
  // The nested object `key` (absent or null gives an empty object); used for "options".
  Result<Args> object(const std::string& key) const;
  // The list of objects `key` (absent or null gives none), each read as its own arguments.
  Result<std::vector<Args>> objects(const std::string& key) const;

  // Wraps a cause into the invalid-args text for `key`.
  Error invalid(const std::string& key, const std::string& cause) const;
  // "read_file" for "plugin:fs|read_file"; the application's commands are named as they are called.
  const std::string& command() const { return command_; }

 private:
  Args(const Json& args, std::string command, bool refused)
      : args_(&args), command_(std::move(command)), refused_(refused) {}
  template <class T, class Read>
  Result<T> typed(const std::string& key, Read read) const;
  template <class T, class Read>
  Result<std::optional<T>> typed_optional(const std::string& key, Read read) const;

  const Json* args_;
  std::string command_;
  bool refused_ = false;
};

// Raw bytes of a call: its bytes payload, or else the JSON string under `key`.
Result<std::string> payload_bytes(const Invocation& call, const Args& args, const std::string& key);

}  // namespace vellorand::ipc
