#pragma once
// How deeply the JSON the host accepts may nest. Copying, comparing and printing a value recurse once
// per level, so a page's value nested 100,000 deep would overflow the stack; no value the application
// stores comes near this limit.
#include "src/lib/ipc/invocation.hpp"

#include <string_view>

namespace vellorand::ipc {

inline constexpr int kMaxJsonDepth = 128;

// True when no array or object in `text` is nested more than `limit` levels deep (text that is not
// JSON passes; the parser refuses it). Linear, without recursion.
bool json_depth_within(std::string_view text, int limit = kMaxJsonDepth);

// True when `value` nests no more than `limit` levels of arrays and objects. Without recursion.
bool json_value_depth_within(const Json& value, int limit = kMaxJsonDepth);

}  // namespace vellorand::ipc
