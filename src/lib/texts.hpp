#pragma once
// Every error text the host core answers, in one place.
#include <string>

namespace vellorand::texts {

std::string command_not_found(const std::string& command);
std::string invalid_args(const std::string& key, const std::string& command, const std::string& cause);
std::string missing_required_key(const std::string& command, const std::string& key);
std::string bytes_payload(const std::string& command, const std::string& key);
std::string origin_not_allowed(const std::string& command, const std::string& origin);
std::string plugin_not_implemented(const std::string& command);
std::string internal_error(const std::string& command, const std::string& what);
std::string invalid_json_body(const std::string& what);
std::string invalid_invoke_args_header(const std::string& what);
std::string context_failed(const std::string& why);

}  // namespace vellorand::texts
