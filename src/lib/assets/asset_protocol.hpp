#pragma once
// Serves project files from disk to the pages, within the configured scope, with byte ranges.
#include "src/lib/assets/body.hpp"
#include "src/lib/assets/byte_ranges.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vellorand::assets {

struct AssetResponse {
  int status = 404;
  std::vector<std::pair<std::string, std::string>> headers;
  Body body;
};

// `encoded_path` is the absolute file path percent-encoded as one component; `scope` holds path
// patterns whose folder variables are already replaced (see asset_file_in_scope). Any thread.
// The answer to one range holds at most `max_range_bytes` of the file (a slice of the mapped file,
// never a copy); a multipart answer holds at most kMaxRangeBytes.
AssetResponse serve_asset(std::string_view encoded_path, const std::vector<std::string>& scope,
                          const std::optional<std::string>& range_header, uint64_t max_range_bytes = kMaxRangeBytes);

}  // namespace vellorand::assets
