#pragma once
// Every error text the host core answers, in one place.
#include <cstddef>
#include <string>

namespace vellorand::texts {

std::string command_not_found(const std::string& command);
std::string invalid_args(const std::string& key, const std::string& command, const std::string& cause);
std::string missing_required_key(const std::string& command, const std::string& key);
std::string bytes_payload(const std::string& command, const std::string& key);
// Causes of the JSON reader; `found` is how the reader names the value ("floating point `30.5`").
std::string invalid_type(const std::string& found, const std::string& expected);
std::string invalid_value(const std::string& found, const std::string& expected);
std::string missing_field(const std::string& field);
// A record read from an array of the wrong length; `record` is "struct CropRect" and the like.
std::string too_few_elements(std::size_t length, const std::string& record, std::size_t fields);
std::string too_many_elements(std::size_t length);
std::string origin_not_allowed(const std::string& command, const std::string& origin);
std::string plugin_not_implemented(const std::string& command);
std::string internal_error(const std::string& command, const std::string& what);
std::string invalid_json_body(const std::string& what);
std::string invalid_invoke_args_header(const std::string& what);
std::string context_failed(const std::string& why);
std::string body_too_large(const std::string& command, unsigned long long limit);
std::string nested_too_deeply(int limit);

}  // namespace vellorand::texts
