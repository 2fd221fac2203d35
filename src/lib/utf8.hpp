#pragma once
// Text from the system (file names, program output, display names) made fit for JSON.
#include <string>
#include <string_view>

namespace vellorand {

// `bytes` as valid UTF-8: each byte that does not start a well-formed sequence becomes U+FFFD.
// Overlong forms, encoded surrogates and code points past U+10FFFF are not well-formed.
std::string lossy_utf8(std::string_view bytes);

}  // namespace vellorand
