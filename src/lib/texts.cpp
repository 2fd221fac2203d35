/*
 * Builds error sentences by joining fixed words with the caller's values, which go in as given,
 * without escaping or shortening. The functions keep no state. Some results can serve as parts of
 * others: the text of missing_field or invalid_type fits as the cause that ends invalid_args.
 */
#include "src/lib/texts.hpp"

namespace vellorand::texts {

std::string command_not_found(const std::string& command) { return "Command " + command + " not found"; }

std::string invalid_args(const std::string& key, const std::string& command, const std::string& cause) {
  return "invalid args `" + key + "` for command `" + command + "`: " + cause;
}

std::string missing_required_key(const std::string& command, const std::string& key) {
  return "command " + command + " missing required key " + key;
}

std::string bytes_payload(const std::string& command, const std::string& key) {
  return "command " + command + " expected a value for key " + key + " but the IPC call used a bytes payload";
}

std::string invalid_type(const std::string& found, const std::string& expected) {
  return "invalid type: " + found + ", expected " + expected;
}

std::string invalid_value(const std::string& found, const std::string& expected) {
  return "invalid value: " + found + ", expected " + expected;
}

std::string missing_field(const std::string& field) { return "missing field `" + field + "`"; }

// The record text brings its own "struct": length 2, "struct CropRect" and 4 fields give "invalid
// length 2, expected struct CropRect with 4 elements".
std::string too_few_elements(std::size_t length, const std::string& record, std::size_t fields) {
  return "invalid length " + std::to_string(length) + ", expected " + record + " with " + std::to_string(fields) +
         " elements";
}

std::string too_many_elements(std::size_t length) {
  return "invalid length " + std::to_string(length) + ", expected fewer elements in array";
}

std::string origin_not_allowed(const std::string& command, const std::string& origin) {
  // An empty origin would leave the sentence without an ending, so it is shown as (none).
  return "Command " + command + " not allowed from origin " + (origin.empty() ? "(none)" : origin);
}

std::string plugin_not_implemented(const std::string& command) {
  return "Command " + command + " is not implemented yet";
}

std::string internal_error(const std::string& command, const std::string& what) {
  return "Command " + command + " failed unexpectedly: " + what;
}

std::string invalid_json_body(const std::string& what) { return "invalid JSON arguments: " + what; }

std::string invalid_invoke_args_header(const std::string& what) {
  return "invalid Vellorand-Invoke-Args header: " + what;
}

// run_context_thread passes this to die, which adds the newline, so the text carries none.
std::string context_failed(const std::string& why) {
  return "vellorand: the generated context failed during creation: " + why;
}

// The limit comes in bytes and is shown in whole MiB, rounded down: 67108864 gives 64, and 1572864
// gives 1.
std::string body_too_large(const std::string& command, unsigned long long limit) {
  return "the arguments of command " + command + " are larger than " + std::to_string(limit / (1024 * 1024)) +
         " MiB; send large files in pieces through a file handle";
}

// The number shown is the limit itself, not the depth that was found.
std::string nested_too_deeply(int limit) {
  return "the value is nested more than " + std::to_string(limit) + " levels deep";
}

}  // namespace vellorand::texts
