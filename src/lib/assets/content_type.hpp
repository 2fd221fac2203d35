#pragma once
// The content type of a served file: from its extension, else from its leading bytes.
#include <string>
#include <string_view>

namespace vellorand::assets {

std::string content_type_for(std::string_view path, std::string_view leading_bytes);

}  // namespace vellorand::assets
