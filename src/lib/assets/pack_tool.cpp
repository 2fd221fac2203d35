// Build-time packer: turns the web build folder into the asset table embedded in the host.
//   vellorand-pack-assets <web folder> <output file>
// Text files are brotli-compressed; media that are compressed already are stored as they are.
// The output is rewritten only when the folder's listing changed, so unchanged builds stay fast.
#include "src/lib/assets/pack_format.hpp"

#include <brotli/encode.h>
#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace pack = vellorand::assets::pack;

namespace {

// One web file on its way into the table. The folder walk sets only key and file; the stored
// bytes, original size and encoding are filled in once the listing shows that packing is needed.
struct Entry {
  std::string key;
  fs::path file;
  std::string stored;
  uint64_t original_size = 0;
  uint32_t encoding = pack::kStored;
};

// Goes by the name's ending alone, ignoring case: "/img/A.PNG" is stored as it is, while
// "/logo.svg" matches no ending and is compressed.
bool is_precompressed(const std::string& key) {
  static const char* kExtensions[] = {".jpg", ".jpeg", ".png",  ".gif",   ".webp", ".mp4",    ".webm", ".mov", ".mp3",
                                      ".m4a", ".ogg",  ".woff", ".woff2", ".zip",  ".lottie", ".gz",   ".br"};
  std::string lower = key;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  for (const char* ext : kExtensions)
    if (lower.ends_with(ext)) return true;
  return false;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  // A file that could not be opened has its fail bit set without end-of-file, so it throws here;
  // an empty file passes and gives an empty string.
  if (!in && !in.eof()) throw std::runtime_error("cannot read " + path.string());
  return out.str();
}

std::string brotli(const std::string& data) {
  size_t size = BrotliEncoderMaxCompressedSize(data.size());
  // The bound is 0 when it would not fit in size_t, hence the fallback guess; a buffer that proves
  // too small makes the encoder fail and the run stop.
  if (size == 0) size = data.size() + 1024;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(9, 22, BROTLI_MODE_GENERIC, data.size(), reinterpret_cast<const uint8_t*>(data.data()),
                             &size, reinterpret_cast<uint8_t*>(out.data())))
    throw std::runtime_error("brotli failed");
  // The encoder has replaced the capacity in `size` with the length it wrote, so this cuts off the
  // unused tail.
  out.resize(size);
  return out;
}

// Gives a Content-Security-Policy source with its single quotes: the 32-byte digest becomes 44
// base64 characters, 53 in all with prefix and closing quote. It must be fed the uncompressed
// text, since that is what a browser hashes.
std::string script_hash(const std::string& text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return std::string("'sha256-") + b64 + "'";
}

// Listing of the folder: keys, sizes and modification times, one line each.
std::string listing(const std::vector<Entry>& entries) {
  std::ostringstream out;
  // With the format's magic in the first line, changing kMagic makes every older listing differ
  // and forces a repack.
  out << "format " << std::string(pack::kMagic, 8) << "\n";
  for (const auto& e : entries)
    out << e.key << '\t' << fs::file_size(e.file) << '\t' << fs::last_write_time(e.file).time_since_epoch().count()
        << '\n';
  return out.str();
}

// Hash-and-displace: buckets with the most keys first, each given the smallest displacement that
// sends all its keys to free slots.
std::vector<uint32_t> place(std::vector<Entry>& entries) {
  size_t n = entries.size();
  // At least one bucket even without entries, so that hash % bucket_count never divides by zero.
  size_t buckets = std::max<size_t>(1, n);
  std::vector<std::vector<size_t>> members(buckets);
  for (size_t i = 0; i < n; ++i) members[pack::key_hash(entries[i].key) % buckets].push_back(i);
  std::vector<size_t> order(buckets);
  for (size_t i = 0; i < buckets; ++i) order[i] = i;
  // Large buckets need several free slots under one displacement, which is easiest while the table
  // is empty. Sizes 0, 2, 1, 1 give the order 1, 2, 3, 0; ties keep their index order, so the same
  // keys are placed the same way.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return members[a].size() > members[b].size(); });

  std::vector<uint32_t> displacement(buckets, 0);
  std::vector<long> slot_of(n, -1);
  std::vector<bool> taken(n, false);
  for (size_t b : order) {
    // Sizes only fall along this order, so the first empty bucket means the rest are empty too;
    // they keep displacement 0.
    if (members[b].empty()) break;
    for (uint32_t d = 0;; ++d) {
      if (d == UINT32_MAX) throw std::runtime_error("no perfect hash found");
      std::vector<size_t> slots;
      bool ok = true;
      for (size_t i : members[b]) {
        size_t s = pack::slot_hash(pack::key_hash(entries[i].key), d) % n;
        // A slot may be lost to an earlier bucket or to another key of this one. Nothing is marked
        // as taken until all keys fit, so a rejected displacement needs no undoing.
        if (taken[s] || std::find(slots.begin(), slots.end(), s) != slots.end()) {
          ok = false;
          break;
        }
        slots.push_back(s);
      }
      if (!ok) continue;
      displacement[b] = d;
      for (size_t k = 0; k < slots.size(); ++k) {
        taken[slots[k]] = true;
        slot_of[members[b][k]] = static_cast<long>(slots[k]);
      }
      break;
    }
  }
  std::vector<Entry> placed(n);
  // There are n keys, n slots and no slot given twice, so every place is filled exactly once and
  // none keeps its default Entry.
  for (size_t i = 0; i < n; ++i) placed[slot_of[i]] = std::move(entries[i]);
  entries = std::move(placed);
  return displacement;
}

// Appends the value's bytes as they lie in memory, so the little-endian format relies on a
// little-endian build machine and on structs without padding.
template <class T>
void put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string assemble(std::vector<Entry>& entries, const std::vector<std::string>& scripts) {
  // Placement comes first because it reorders `entries` into slot order, and the loop below writes
  // one slot per entry in that order.
  std::vector<uint32_t> displacement = place(entries);
  pack::Header header{};
  std::memcpy(header.magic, pack::kMagic, sizeof header.magic);
  header.entry_count = static_cast<uint32_t>(entries.size());
  header.bucket_count = static_cast<uint32_t>(displacement.size());
  header.script_count = static_cast<uint32_t>(scripts.size());

  // Every offset needs the size of all that precedes the data. Two entries and one script give 24
  // + 2*4 + 2*40 + 16 = 128, so the first key starts at byte 128. Any field added to these structs
  // moves it.
  uint64_t data_start = sizeof header + displacement.size() * sizeof(uint32_t) + entries.size() * sizeof(pack::Slot) +
                        scripts.size() * sizeof(pack::Text);
  std::string data;
  std::vector<pack::Slot> slots;
  for (const auto& e : entries) {
    pack::Slot slot{};
    slot.key_offset = data_start + data.size();
    slot.key_size = static_cast<uint32_t>(e.key.size());
    data += e.key;
    slot.value_offset = data_start + data.size();
    slot.value_size = e.stored.size();
    slot.original_size = e.original_size;
    slot.encoding = e.encoding;
    data += e.stored;
    slots.push_back(slot);
  }
  std::vector<pack::Text> texts;
  for (const auto& s : scripts) {
    texts.push_back({data_start + data.size(), s.size()});
    data += s;
  }
  std::string out;
  out.reserve(data_start + data.size());
  put(out, header);
  for (uint32_t d : displacement) put(out, d);
  for (const auto& s : slots) put(out, s);
  for (const auto& t : texts) put(out, t);
  out += data;
  return out;
}

int run(const fs::path& web, const fs::path& output) {
  std::vector<Entry> entries;
  if (fs::is_directory(web)) {
    for (const auto& item : fs::recursive_directory_iterator(web, fs::directory_options::follow_directory_symlink)) {
      if (!item.is_regular_file()) continue;
      // Keys use forward slashes and a leading one, the form serve_page looks up: index.html at
      // the top of the folder becomes "/index.html".
      std::string rel = fs::relative(item.path(), web).generic_string();
      entries.push_back(Entry{"/" + rel, item.path(), {}, 0, pack::kStored});
    }
  } else {
    std::cerr << "warning: " << web.string() << " does not exist; embedding an empty asset table"
              << " (build the web application first)\n";
  }
  // Directory iteration has no fixed order; sorting makes both the listing and the packed bytes
  // comparable between runs.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });

  fs::path listing_path = output.string() + ".listing";
  std::string current = listing(entries);
  // Compares names, sizes and times only, so an unchanged folder is recognised without reading its
  // files.
  if (fs::exists(output) && fs::exists(listing_path) && read_file(listing_path) == current) return 0;

  std::vector<std::string> scripts;
  for (auto& e : entries) {
    std::string bytes = read_file(e.file);
    e.original_size = bytes.size();
    // Hashes are taken here, before the bytes are moved away or compressed, and only for scripts
    // under /assets/.
    if (e.key.starts_with("/assets/") && (e.key.ends_with(".js") || e.key.ends_with(".mjs")))
      scripts.push_back(script_hash(bytes));
    if (is_precompressed(e.key)) {
      e.stored = std::move(bytes);
    } else {
      e.stored = brotli(bytes);
      e.encoding = pack::kBrotli;
    }
  }
  std::string packed = assemble(entries, scripts);
  // Rebuilt web files with the same bytes give the same pack: leave the file (and its time) alone, so
  // nothing that embeds it is built again.
  if (fs::exists(output) && fs::file_size(output) == packed.size() && read_file(output) == packed) {
    // Records the new times, so the next run can stop at the listing check instead of compressing
    // everything again.
    std::ofstream(listing_path, std::ios::binary | std::ios::trunc) << current;
    std::cout << "packed " << entries.size() << " web files: unchanged\n";
    return 0;
  }
  fs::create_directories(output.parent_path());
  // Written beside the output, then renamed over it, so a half-written table never appears under
  // the final name. The inner block closes the stream, flushing it before the rename.
  fs::path tmp = output.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, output);
  // The listing goes last: if a run breaks off before this, the old listing still differs and the
  // next run packs again.
  std::ofstream(listing_path, std::ios::binary | std::ios::trunc) << current;
  std::cout << "packed " << entries.size() << " web files (" << packed.size() << " bytes)\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vellorand-pack-assets <web folder> <output file>\n";
    return 2;
  }
  // Must precede any hashing. Only a negative result is a failure, since libsodium answers 1 when
  // it is already initialised.
  if (sodium_init() < 0) {
    std::cerr << "libsodium failed to initialise\n";
    return 1;
  }
  try {
    return run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "vellorand-pack-assets: " << e.what() << "\n";
    return 1;
  }
}
