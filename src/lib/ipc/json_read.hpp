#pragma once
// Typed reads of page arguments, refusing mismatches with the texts pages have always seen
// ("invalid type: floating point `30.5`, expected u32").
#include "src/lib/ipc/invocation.hpp"
#include "src/lib/result.hpp"

#include <cstdint>
#include <string>

namespace vellorand::ipc {

// How a JSON value is named in a mismatch text: "null", "boolean `true`", "integer `-1`",
// "floating point `30.5`", "string \"30\"", "sequence", "map".
std::string describe_unexpected(const Json& value);
// "invalid type: <found>, expected <expected>"
std::string invalid_type(const Json& found, const std::string& expected);

Result<uint32_t> read_u32(const Json& value);
Result<float> read_f32(const Json& value);
Result<std::string> read_string(const Json& value);
Result<std::optional<std::string>> read_optional_string(const Json& value);

// Reads one command's page arguments key by key; each failure is the full invalid-args text.
class ArgReader {
 public:
  ArgReader(const Invocation& call) : call_(call) {}

  // The value under `key`: absent keys, non-object arguments and bytes payloads are refused.
  Result<const Json*> required(const std::string& key) const;
  // The value under `key`, or nullptr when absent; a bytes payload is refused.
  Result<const Json*> optional(const std::string& key) const;

  Result<uint32_t> u32(const std::string& key) const;
  Result<float> f32(const std::string& key) const;
  Result<std::string> string(const std::string& key) const;

  // Wraps a reader's cause into the invalid-args text for `key`.
  Error fail(const std::string& key, const std::string& cause) const;

 private:
  template <class T, class Read>
  Result<T> typed(const std::string& key, Read read) const;

  const Invocation& call_;
};

}  // namespace vellorand::ipc
