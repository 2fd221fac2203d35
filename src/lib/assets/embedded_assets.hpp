#pragma once
// The embedded asset table: every file of the web build, keyed by "/<path>", inside the executable.
#include "src/lib/result.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellorand::assets {

// One stored file as it lies in the table, before decompression.
struct StoredEntry {
  std::string_view key;
  std::string_view stored;
  uint64_t original_size = 0;
  bool is_compressed = false;
};

// Any thread: the table is read-only. Holds no copy of the data it views.
class EmbeddedAssets {
 public:
  EmbeddedAssets() = default;  // empty table
  // Checks the layout of a packed table; `data` must outlive the table.
  static Result<EmbeddedAssets> open(std::string_view data);
  // The table linked into this executable.
  static const EmbeddedAssets& linked();

  // The file's bytes, decompressed; nothing when the key is absent or the value is damaged.
  std::optional<std::string> get(std::string_view key) const;
  // The entry as stored (one hash and one comparison).
  std::optional<StoredEntry> find(std::string_view key) const;

  size_t size() const { return entry_count_; }
  std::vector<std::string> keys() const;
  // "'sha256-…'" for each script module; a page has no hashes of its own.
  std::vector<std::string> script_hashes() const;

 private:
  StoredEntry entry_at(size_t slot) const;

  std::string_view data_;
  uint32_t entry_count_ = 0;
  uint32_t bucket_count_ = 0;
  uint32_t script_count_ = 0;
};

// Decompresses a stored value; nothing when it is damaged.
std::optional<std::string> decompress(const StoredEntry& entry);

}  // namespace vellorand::assets
