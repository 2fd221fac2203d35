#pragma once
#include <string>
#include <vector>

namespace vellorand::plugins {

// Address glob: `**` matches any run of characters, `*` any run without '/'.
bool url_glob_match(const std::string& pattern, const std::string& url);

// True when `url` has no spaces or control characters and matches one of `patterns`.
bool url_in_scope(const std::string& url, const std::vector<std::string>& patterns);

}  // namespace vellorand::plugins
