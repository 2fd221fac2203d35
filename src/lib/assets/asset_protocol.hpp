#pragma once
// Serves project files from disk to the pages, within the configured scope, with byte ranges.
#include "src/lib/assets/body.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vellorand::assets {

// Longest part of one range answer; the media element asks again for the rest.
inline constexpr uint64_t kMaxRangeBytes = 1'024'000;

struct AssetResponse {
  int status = 404;
  std::vector<std::pair<std::string, std::string>> headers;
  Body body;
};

// `*` matches within one path segment, `**` across segments, `?` one character.
bool path_glob_match(std::string_view pattern, std::string_view path);

// `encoded_path` is the absolute file path percent-encoded as one component; `scope` holds path
// patterns whose folder variables are already replaced. Any thread.
AssetResponse serve_asset(std::string_view encoded_path, const std::vector<std::string>& scope,
                          const std::optional<std::string>& range_header);

}  // namespace vellorand::assets
