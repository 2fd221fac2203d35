#pragma once
// The "Range" request header of files served to the pages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellorand::assets {

// Longest part of one range answer; the media element asks again for the rest.
inline constexpr uint64_t kMaxRangeBytes = 1'024'000;
// More ranges than this (after merging) are not served piecewise: the whole file is answered.
inline constexpr std::size_t kMaxRanges = 16;

struct ByteRange {
  uint64_t first = 0, last = 0;  // inclusive
  bool operator==(const ByteRange&) const = default;
};

struct RangeRequest {
  enum class Kind { whole, partial, unsatisfiable };
  Kind kind = Kind::whole;
  std::vector<ByteRange> ranges;  // partial: sorted, disjoint, within the file
};

// "bytes=a-b, c-, -n" for a file of `size` bytes. A header that is not a byte-range header we read,
// or asks for more than kMaxRanges pieces, means the whole file. A range ending past the file ends at
// its last byte; one starting at or past the end is dropped, and when none is left the request cannot
// be satisfied. Overlapping and touching ranges are merged.
RangeRequest read_range_header(std::string_view header, uint64_t size);

// The ranges to answer: each at most kMaxRangeBytes long and all together at most kMaxRangeBytes,
// ranges beyond that budget left out (the client asks again for what it misses).
std::vector<ByteRange> ranges_within_budget(const std::vector<ByteRange>& ranges);

// "bytes <first>-<last>/<size>", the Content-Range of one piece.
std::string content_range(const ByteRange& range, uint64_t size);

// The multipart/byteranges body of `ranges` (within `file`), each part of type `type`, separated by
// `boundary`.
std::string multipart_byteranges(const std::vector<ByteRange>& ranges, std::string_view file, std::string_view type,
                                 std::string_view boundary);

}  // namespace vellorand::assets
