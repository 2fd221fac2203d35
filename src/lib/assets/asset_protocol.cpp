/*
 * Answers one request for a file on disk: the path is decoded and resolved against the scope, the
 * resolved file is opened and mapped, and its bytes go out whole, as one slice, or as a multipart
 * body. Refusals and failures return early with a status and no body. The response shares
 * ownership of the mapping, so a whole or single-range body stays readable after the descriptor is
 * closed here; a multipart body is a newly built string.
 */
#include "src/lib/assets/asset_protocol.hpp"

#include "src/lib/assets/asset_scope.hpp"
#include "src/lib/assets/content_type.hpp"
#include "src/lib/assets/file_mapping.hpp"
#include "src/lib/unique_fd.hpp"
#include "src/lib/url.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

namespace vellorand::assets {
namespace {

// One generator per thread, so concurrent answers need no lock. Thirty characters out of 62 make a
// clash with the file's own bytes very unlikely, and nothing searches the file for the boundary.
std::string random_boundary() {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static const char* kChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out;
  for (int i = 0; i < 30; ++i) out += kChars[rng() % 62];
  return out;
}

}  // namespace

AssetResponse serve_asset(std::string_view encoded_path, const std::vector<std::string>& scope,
                          const std::optional<std::string>& range_header, uint64_t max_range_bytes) {
  AssetResponse response;
  auto path = percent_decode(encoded_path);
  // A path that cannot be decoded becomes the empty string too, so it gets the same 403 as one
  // outside the scope.
  std::string real = path ? asset_file_in_scope(*path, scope) : "";
  if (real.empty()) {
    response.status = 403;
    return response;
  }

  // The checked location itself, not the written path again: a link swapped in meanwhile is not
  // followed, and a named pipe or device never blocks the open.
  UniqueFd fd(::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  struct stat info {};
  // Type and size are asked of the open descriptor, not of the path, so they belong to the very
  // file that is mapped below.
  if (!fd || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    response.status = 404;
    return response;
  }
  // A file that shrinks while it is answered reads as zeros past its new end, never as a crash.
  std::shared_ptr<const FileMapping> mapping;
  // FileMapping::map refuses a size of zero, so an empty file skips it and is answered with an
  // empty view; a null mapping is an error just for a file with bytes.
  if (info.st_size > 0) mapping = FileMapping::map(fd.get(), size_t(info.st_size));
  if (info.st_size > 0 && !mapping) {
    response.status = 404;
    return response;
  }
  std::string_view whole = mapping ? mapping->bytes() : std::string_view();
  uint64_t size = whole.size();
  // The extension comes from the path as requested, not from the resolved one, so a link's own
  // name decides the type.
  std::string type = content_type_for(*path, whole.substr(0, 64));
  response.headers.emplace_back("Accept-Ranges", "bytes");

  RangeRequest request = range_header ? read_range_header(*range_header, size) : RangeRequest{};
  if (request.kind == RangeRequest::Kind::whole) {
    response.status = 200;
    response.headers.emplace_back("Content-Type", type);
    response.body = Body{mapping, whole};
    return response;
  }
  if (request.kind == RangeRequest::Kind::unsatisfiable) {
    response.status = 416;
    response.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
    return response;
  }
  std::vector<ByteRange> ranges = request.ranges;
  if (ranges.size() == 1 && max_range_bytes > 0) {
    ByteRange& only = ranges.front();
    // Both ends are inclusive: with a limit of 1000, 0-4999 is cut to 0-999, while 0-999 has a
    // difference of 999 and stays.
    if (only.last - only.first >= max_range_bytes) only.last = only.first + max_range_bytes - 1;
  } else {
    ranges = ranges_within_budget(request.ranges);
  }
  response.status = 206;
  // Counted again because the budget can drop ranges: of 0-1999999 and 3000000-3000099 the first
  // uses up all 1,024,000 bytes, so a plain single-part answer is sent.
  if (ranges.size() == 1) {
    const ByteRange& r = ranges.front();
    response.headers.emplace_back("Content-Type", type);
    response.headers.emplace_back("Content-Range", content_range(r, size));
    response.body = Body{mapping, whole.substr(r.first, r.last - r.first + 1)};
    return response;
  }
  std::string boundary = random_boundary();
  response.headers.emplace_back("Content-Type", "multipart/byteranges; boundary=" + boundary);
  response.body = Body::owned(multipart_byteranges(ranges, whole, type, boundary));
  return response;
}

}  // namespace vellorand::assets
