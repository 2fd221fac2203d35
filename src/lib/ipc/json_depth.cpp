/*
 * Measures JSON nesting on raw text with a bracket counter, and on a parsed value with a stack
 * kept on the heap.
 */
#include "src/lib/ipc/json_depth.hpp"

#include <utility>
#include <vector>

namespace vellorand::ipc {

bool json_depth_within(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    // Brackets inside strings do not count, and an escaped quote does not end one.
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With limit 2, "[[1]]" passes and "[[[" fails at its third bracket.
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

bool json_value_depth_within(const Json& value, int limit) {
  std::vector<std::pair<const Json*, int>> pending = {{&value, 1}};
  while (!pending.empty()) {
    auto [v, depth] = pending.back();
    pending.pop_back();
    // Scalars add no level: with limit 1, [1] passes and [[1]] fails.
    if (!v->is_structured()) continue;
    if (depth > limit) return false;
    for (const auto& child : *v) pending.emplace_back(&child, depth + 1);
  }
  return true;
}

}  // namespace vellorand::ipc
