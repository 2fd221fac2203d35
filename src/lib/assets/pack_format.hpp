#pragma once
// Layout of the packed asset table, shared by the build-time packer and the reader.
//
//   header | displacements[bucket_count] u32 | slots[entry_count] | script hashes[script_count] | data
//
// A key's bucket is hash(key) % bucket_count; the bucket's displacement picks its slot, so every key is
// found with one hash and one comparison. All numbers are little-endian; offsets count from the start.
#include <cstdint>
#include <string_view>

namespace vellorand::assets::pack {

inline constexpr char kMagic[8] = {'V', 'L', 'A', 'S', 'S', 'E', 'T', '1'};

struct Header {
  char magic[8];
  uint32_t entry_count;
  uint32_t bucket_count;
  uint32_t script_count;
  uint32_t reserved;
};

enum : uint32_t { kStored = 0, kBrotli = 1 };

struct Slot {
  uint64_t key_offset;
  uint64_t value_offset;
  uint64_t value_size;     // stored bytes
  uint64_t original_size;  // bytes after decompression
  uint32_t key_size;
  uint32_t encoding;  // kStored or kBrotli
};

struct Text {
  uint64_t offset;
  uint64_t size;
};

// FNV-1a, 64 bits.
inline uint64_t key_hash(std::string_view key) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// The slot of a key in its bucket under displacement `d` (a 64-bit finaliser of the mixed hash).
inline uint64_t slot_hash(uint64_t h, uint32_t d) {
  uint64_t x = h ^ (0x9e3779b97f4a7c15ull * (uint64_t(d) + 1));
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

}  // namespace vellorand::assets::pack
