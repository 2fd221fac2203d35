#pragma once
// Reads the "assets" argument of stage_export_assets: a sequence of entries, each an object by key
// or an array [id, src, ext, meta_src?].
#include "src/lib/export/commands.hpp"
#include "src/lib/ipc/invocation.hpp"
#include "src/lib/result.hpp"

#include <vector>

namespace vellorand::ipc {

// The error text is the cause the dispatcher reports ("missing field `id`").
Result<exports::AssetSrc> read_asset_src(const Json& value);
Result<std::vector<exports::AssetSrc>> read_asset_src_list(const Json& value);

}  // namespace vellorand::ipc
