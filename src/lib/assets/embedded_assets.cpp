/*
 * Reads a packed table of files in place: a header, then an array of displacements, the slots, and
 * the script texts. Opening it checks the index and every slot, and lookups afterwards compute
 * offsets from the three stored counts. A key is hashed to a displacement, which leads to a single
 * candidate slot, so a lookup never probes further. Entries are views into the caller's data;
 * bytes are copied when a value is fetched or decompressed.
 */
#include "src/lib/assets/embedded_assets.hpp"

#include "src/lib/assets/pack_format.hpp"

#include <brotli/decode.h>

#include <cstring>

namespace vellorand::assets {
namespace {

// Copies the value out because an offset in the packed data need not be aligned for T. The caller
// must have made sure that the value lies within `data`.
template <class T>
T load(std::string_view data, size_t offset) {
  T value;
  std::memcpy(&value, data.data() + offset, sizeof value);
  return value;
}

size_t displacement_offset() { return sizeof(pack::Header); }

}  // namespace

Result<EmbeddedAssets> EmbeddedAssets::open(std::string_view data) {
  EmbeddedAssets table;
  // No data at all is a valid table without entries, not an error.
  if (data.empty()) return table;
  if (data.size() < sizeof(pack::Header)) return err("asset table is truncated");
  auto header = load<pack::Header>(data, 0);
  if (std::memcmp(header.magic, pack::kMagic, sizeof header.magic) != 0) return err("asset table has a wrong format");
  // find takes the hash modulo the bucket count, so entries without buckets would mean a division
  // by zero.
  if (header.entry_count > 0 && header.bucket_count == 0) return err("asset table has no buckets");
  // The counts are widened before they are multiplied, so a product beyond 32 bits is compared at
  // its real size.
  uint64_t index_end = sizeof(pack::Header) + uint64_t(header.bucket_count) * sizeof(uint32_t) +
                       uint64_t(header.entry_count) * sizeof(pack::Slot) +
                       uint64_t(header.script_count) * sizeof(pack::Text);
  if (index_end > data.size()) return err("asset table index is truncated");
  table.data_ = data;
  table.entry_count_ = header.entry_count;
  table.bucket_count_ = header.bucket_count;
  table.script_count_ = header.script_count;
  for (size_t i = 0; i < header.entry_count; ++i) {
    size_t at = displacement_offset() + size_t(header.bucket_count) * sizeof(uint32_t) + i * sizeof(pack::Slot);
    auto slot = load<pack::Slot>(data, at);
    // Slots are checked once, here; entry_at slices the data without a test of its own.
    if (slot.key_offset + slot.key_size > data.size() || slot.value_offset + slot.value_size > data.size())
      return err("asset table entry lies outside the table");
  }
  return table;
}

// `slot_index` must be below entry_count_. The views it returns live as long as the data behind
// the table.
StoredEntry EmbeddedAssets::entry_at(size_t slot_index) const {
  size_t at = displacement_offset() + size_t(bucket_count_) * sizeof(uint32_t) + slot_index * sizeof(pack::Slot);
  auto slot = load<pack::Slot>(data_, at);
  return StoredEntry{data_.substr(slot.key_offset, slot.key_size), data_.substr(slot.value_offset, slot.value_size),
                     slot.original_size, slot.encoding == pack::kBrotli};
}

std::optional<StoredEntry> EmbeddedAssets::find(std::string_view key) const {
  // Comes first because an empty table may have no buckets, and both modulo operations below need
  // a nonzero count.
  if (entry_count_ == 0) return std::nullopt;
  uint64_t h = pack::key_hash(key);
  // The bucket supplies the displacement that the second hash mixes in: with 4 buckets, hash 10
  // reads displacement 2.
  auto d = load<uint32_t>(data_, displacement_offset() + (h % bucket_count_) * sizeof(uint32_t));
  StoredEntry entry = entry_at(pack::slot_hash(h, d) % entry_count_);
  // An absent key also lands on some slot, so only this comparison tells a hit from a miss.
  if (entry.key != key) return std::nullopt;
  return entry;
}

std::optional<std::string> EmbeddedAssets::get(std::string_view key) const {
  auto entry = find(key);
  if (!entry) return std::nullopt;
  return decompress(*entry);
}

std::vector<std::string> EmbeddedAssets::keys() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < entry_count_; ++i) out.emplace_back(entry_at(i).key);
  return out;
}

std::vector<std::string> EmbeddedAssets::script_hashes() const {
  std::vector<std::string> out;
  size_t base =
      displacement_offset() + size_t(bucket_count_) * sizeof(uint32_t) + size_t(entry_count_) * sizeof(pack::Slot);
  for (size_t i = 0; i < script_count_; ++i) {
    auto text = load<pack::Text>(data_, base + i * sizeof(pack::Text));
    // Script texts are not covered by the checks in open, so their bounds are tested here and one
    // that reaches past the end is left out.
    if (text.offset + text.size <= data_.size()) out.emplace_back(data_.substr(text.offset, text.size));
  }
  return out;
}

std::optional<std::string> decompress(const StoredEntry& entry) {
  if (!entry.is_compressed) return std::string(entry.stored);
  std::string out(entry.original_size, '\0');
  // Goes in as the room available and comes back as the length written, so a stream that ends
  // short of the recorded size is treated as damaged.
  size_t size = out.size();
  auto result = BrotliDecoderDecompress(entry.stored.size(), reinterpret_cast<const uint8_t*>(entry.stored.data()),
                                        &size, reinterpret_cast<uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || size != entry.original_size) return std::nullopt;
  return out;
}

}  // namespace vellorand::assets
