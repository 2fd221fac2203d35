/*
 * Turns one JSON entry, written by key or by position, into an AssetSrc, and a JSON sequence into
 * a vector of them. read_asset_src picks the form from the JSON type, and the list reader calls it
 * for each element. The first field or entry that fails ends the read with its error, so no
 * partial result gets out.
 */
#include "src/lib/ipc/asset_src_read.hpp"

#include "src/lib/ipc/json_read.hpp"
#include "src/lib/texts.hpp"

namespace vellorand::ipc {
namespace {

constexpr const char* kExpecting = "struct AssetSrc";
constexpr size_t kFieldCount = 4;  // id, src, ext, meta_src (the last may be left out)

// Keys other than the four are ignored. A required key that holds null fails as a wrong type, not
// as a missing field.
Result<exports::AssetSrc> from_object(const Json& object) {
  exports::AssetSrc out;
  const char* required[] = {"id", "src", "ext"};
  std::string* targets[] = {&out.id, &out.src, &out.ext};
  for (size_t i = 0; i < 3; ++i) {
    auto it = object.find(required[i]);
    if (it == object.end()) return err(texts::missing_field(required[i]));
    auto s = read_string(*it);
    if (!s) return s.error();
    *targets[i] = std::move(s.value());
  }
  if (auto it = object.find("meta_src"); it != object.end()) {
    auto meta = read_optional_string(*it);
    if (!meta) return meta.error();
    out.meta_src = std::move(meta.value());
  }
  return out;
}

Result<exports::AssetSrc> from_array(const Json& array) {
  // Three or four elements pass; with two, the error names both the count found and the full four.
  if (array.size() < 3) return err(texts::too_few_elements(array.size(), kExpecting, kFieldCount));
  if (array.size() > kFieldCount) return err(texts::too_many_elements(array.size()));
  exports::AssetSrc out;
  std::string* targets[] = {&out.id, &out.src, &out.ext};
  for (size_t i = 0; i < 3; ++i) {
    auto s = read_string(array[i]);
    if (!s) return s.error();
    *targets[i] = std::move(s.value());
  }
  // With three elements meta_src stays as constructed; a fourth may be null.
  if (array.size() == kFieldCount) {
    auto meta = read_optional_string(array[3]);
    if (!meta) return meta.error();
    out.meta_src = std::move(meta.value());
  }
  return out;
}

}  // namespace

Result<exports::AssetSrc> read_asset_src(const Json& value) {
  if (value.is_object()) return from_object(value);
  if (value.is_array()) return from_array(value);
  return err(invalid_type(value, kExpecting));
}

Result<std::vector<exports::AssetSrc>> read_asset_src_list(const Json& value) {
  if (!value.is_array()) return err(invalid_type(value, "a sequence"));
  std::vector<exports::AssetSrc> out;
  out.reserve(value.size());
  for (const auto& element : value) {
    auto entry = read_asset_src(element);
    if (!entry) return entry.error();
    out.push_back(std::move(entry.value()));
  }
  return out;
}

}  // namespace vellorand::ipc
