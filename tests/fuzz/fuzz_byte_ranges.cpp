// "Range" headers against files of every small size: the answer stays within the file, sorted,
// disjoint, at most kMaxRanges pieces, and never more than kMaxRangeBytes in all.
#include "src/lib/assets/byte_ranges.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace vellorand::assets;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  // The first three bytes choose the file size, up to past one budget.
  const uint64_t file_size = (uint64_t(data[0]) | uint64_t(data[1]) << 8 | uint64_t(data[2]) << 16) * 4;
  std::string_view header(reinterpret_cast<const char*>(data + 3), size - 3);
  RangeRequest request = read_range_header(header, file_size);
  if (request.kind != RangeRequest::Kind::partial) {
    if (!request.ranges.empty()) std::abort();
    return 0;
  }
  if (request.ranges.empty() || request.ranges.size() > kMaxRanges) std::abort();
  for (size_t i = 0; i < request.ranges.size(); ++i) {
    const ByteRange& r = request.ranges[i];
    if (r.first > r.last || r.last >= file_size) std::abort();
    if (i > 0 && request.ranges[i - 1].last + 1 >= r.first) std::abort();  // merged when touching
  }
  uint64_t total = 0;
  for (const ByteRange& r : ranges_within_budget(request.ranges)) {
    if (r.first > r.last || r.last >= file_size) std::abort();
    total += r.last - r.first + 1;
  }
  if (total == 0 || total > kMaxRangeBytes) std::abort();
  return 0;
}
