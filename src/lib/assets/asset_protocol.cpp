#include "src/lib/assets/asset_protocol.hpp"

#include "src/lib/assets/content_type.hpp"
#include "src/lib/url.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

namespace vellorand::assets {
namespace {

struct Range {
  uint64_t first = 0, last = 0;
};

// A read-only mapping of a whole file, shared by the bodies that slice it.
struct Mapping {
  void* address = MAP_FAILED;
  size_t size = 0;
  ~Mapping() {
    if (address != MAP_FAILED) munmap(address, size);
  }
};

bool has_parent_component(std::string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::optional<uint64_t> parse_number(std::string_view text) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + uint64_t(c - '0');
  }
  return v;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "bytes=a-b, c-, -n" → ranges; nothing when the header is not a byte-range header we read.
// A range reaching the end of the file or past it is kept as is, for the caller to refuse.
std::optional<std::vector<Range>> parse_ranges(std::string_view header, uint64_t size, bool& unsatisfiable) {
  header = trim(header);
  if (!header.starts_with("bytes=")) return std::nullopt;
  header.remove_prefix(6);
  std::vector<Range> ranges;
  while (!header.empty()) {
    size_t comma = header.find(',');
    std::string_view part = trim(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    size_t dash = part.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::string_view a = trim(part.substr(0, dash)), b = trim(part.substr(dash + 1));
    Range r;
    if (a.empty()) {  // the last n bytes
      auto n = parse_number(b);
      if (!n || *n == 0) return std::nullopt;
      if (size == 0) unsatisfiable = true;
      r.first = *n >= size ? 0 : size - *n;
      r.last = size == 0 ? 0 : size - 1;
    } else {
      auto first = parse_number(a);
      if (!first) return std::nullopt;
      auto last = b.empty() ? std::optional<uint64_t>(size == 0 ? 0 : size - 1) : parse_number(b);
      if (!last || *last < *first) return std::nullopt;
      r.first = *first;
      r.last = *last;
      if (r.first >= size || r.last >= size) unsatisfiable = true;
    }
    ranges.push_back(r);
  }
  if (ranges.empty()) return std::nullopt;
  return ranges;
}

std::string random_boundary() {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static const char* kChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out;
  for (int i = 0; i < 30; ++i) out += kChars[rng() % 62];
  return out;
}

std::string content_range(const Range& r, uint64_t size) {
  return "bytes " + std::to_string(r.first) + "-" + std::to_string(r.last) + "/" + std::to_string(size);
}

}  // namespace

bool path_glob_match(std::string_view pattern, std::string_view path) {
  if (pattern.empty()) return path.empty();
  if (pattern.starts_with("**")) {
    std::string_view rest = pattern.substr(2);
    for (size_t i = 0; i <= path.size(); ++i)
      if (path_glob_match(rest, path.substr(i))) return true;
    return false;
  }
  if (pattern.front() == '*') {
    std::string_view rest = pattern.substr(1);
    for (size_t i = 0; i <= path.size(); ++i) {
      if (path_glob_match(rest, path.substr(i))) return true;
      if (i < path.size() && path[i] == '/') break;
    }
    return false;
  }
  if (path.empty()) return false;
  if (pattern.front() == '?') return path.front() != '/' && path_glob_match(pattern.substr(1), path.substr(1));
  return pattern.front() == path.front() && path_glob_match(pattern.substr(1), path.substr(1));
}

AssetResponse serve_asset(std::string_view encoded_path, const std::vector<std::string>& scope,
                          const std::optional<std::string>& range_header) {
  AssetResponse response;
  auto path = percent_decode(encoded_path);
  if (!path || path->empty() || path->front() != '/' || has_parent_component(*path)) {
    response.status = 403;
    return response;
  }
  bool allowed = false;
  for (const auto& pattern : scope) allowed = allowed || path_glob_match(pattern, *path);
  if (!allowed) {
    response.status = 403;
    return response;
  }

  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    response.status = 404;
    return response;
  }
  auto mapping = std::make_shared<Mapping>();
  mapping->size = size_t(info.st_size);
  if (mapping->size > 0) mapping->address = mmap(nullptr, mapping->size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapping->size > 0 && mapping->address == MAP_FAILED) {
    response.status = 404;
    return response;
  }
  uint64_t size = mapping->size;
  std::string_view whole =
      size ? std::string_view(static_cast<const char*>(mapping->address), size) : std::string_view();
  std::string type = content_type_for(*path, whole.substr(0, 64));
  response.headers.emplace_back("Accept-Ranges", "bytes");

  bool unsatisfiable = false;
  auto ranges = range_header ? parse_ranges(*range_header, size, unsatisfiable) : std::nullopt;
  if (!ranges) {
    response.status = 200;
    response.headers.emplace_back("Content-Type", type);
    response.body = Body{mapping, whole};
    return response;
  }
  if (unsatisfiable) {
    response.status = 416;
    response.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
    return response;
  }
  for (auto& r : *ranges) r.last = std::min(r.last, r.first + kMaxRangeBytes - 1);
  response.status = 206;
  if (ranges->size() == 1) {
    const Range& r = ranges->front();
    response.headers.emplace_back("Content-Type", type);
    response.headers.emplace_back("Content-Range", content_range(r, size));
    response.body = Body{mapping, whole.substr(r.first, r.last - r.first + 1)};
    return response;
  }
  std::string boundary = random_boundary();
  std::string out;
  for (const auto& r : *ranges) {
    out += "--" + boundary + "\r\nContent-Type: " + type + "\r\nContent-Range: " + content_range(r, size) + "\r\n\r\n";
    out += whole.substr(r.first, r.last - r.first + 1);
    out += "\r\n";
  }
  out += "--" + boundary + "--\r\n";
  response.headers.emplace_back("Content-Type", "multipart/byteranges; boundary=" + boundary);
  response.body = Body::owned(std::move(out));
  return response;
}

}  // namespace vellorand::assets
