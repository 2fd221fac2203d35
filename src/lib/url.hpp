#pragma once
// Percent-encoding of URL path components and header values.
#include <optional>
#include <string>
#include <string_view>

namespace vellorand {

// Decodes %XX escapes; nothing when an escape is malformed. "+" stays "+".
std::optional<std::string> percent_decode(std::string_view text);
// Encodes every byte except A–Z a–z 0–9 - _ . ! ~ * ' ( ), like encodeURIComponent.
std::string percent_encode_component(std::string_view text);

}  // namespace vellorand
