#pragma once
#include <string>

namespace vellorand::plugins {

// `bytes` as valid UTF-8: every invalid sequence becomes U+FFFD, so it can travel in JSON.
std::string lossy_utf8(const std::string& bytes);

}  // namespace vellorand::plugins
