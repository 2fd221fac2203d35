#pragma once
// The patterns that program arguments must match whole: literal characters, `\c` for a literal c,
// `.` any character, `[a-z_]` and `[^-]` classes, each optionally followed by `*` or `+`.
// Matching runs in time linear in the argument, without recursion, whatever the page sends.
#include <string>
#include <string_view>

namespace vellorand::config {

bool arg_pattern_match(std::string_view pattern, std::string_view arg);

// `text` as a pattern that matches exactly that text.
std::string literal_arg_pattern(std::string_view text);

}  // namespace vellorand::config
