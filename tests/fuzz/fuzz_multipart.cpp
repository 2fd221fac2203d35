// The multipart/byteranges answer built from any "Range" header over files of many sizes: read back
// part by part, every piece names its range and carries exactly those bytes of the file.
#include "src/lib/assets/byte_ranges.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace vellorand::assets;

namespace {

// Turns each input into a file size and a Range header, sends them through the parser, the budget
// cut and the multipart builder, then consumes the body front to back against the same ranges. Any
// mismatch aborts, which the fuzzer reports as a crash. The constant is the largest size two bytes
// can choose, 65535 * 40 = 2,621,400, so one shared buffer backs every run.
constexpr uint64_t kLargestFile = uint64_t(0xffff) * 40;

const std::string& file_bytes() {
  static const std::string bytes = [] {
    std::string b(kLargestFile, '\0');
    // 251 is prime, so the pattern drifts against power-of-two offsets: bytes 0 and 256 hold 0 and
    // 5, and a piece copied from there by mistake shows.
    for (size_t i = 0; i < b.size(); ++i) b[i] = char(i % 251);
    return b;
  }();
  return bytes;
}

void expect(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint64_t file_size = (uint64_t(data[0]) | uint64_t(data[1]) << 8) * 40;
  std::string_view file = std::string_view(file_bytes()).substr(0, file_size);
  RangeRequest request =
      read_range_header(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), file_size);
  if (request.kind != RangeRequest::Kind::partial) return 0;
  auto ranges = ranges_within_budget(request.ranges);
  const std::string boundary = "b0undary";
  std::string body = multipart_byteranges(ranges, file, "video/mp4", boundary);

  std::string_view rest = body;
  for (const ByteRange& r : ranges) {
    std::string head =
        "--" + boundary + "\r\nContent-Type: video/mp4\r\nContent-Range: " + content_range(r, file_size) + "\r\n\r\n";
    expect(rest.substr(0, head.size()) == head);
    rest.remove_prefix(head.size());
    uint64_t length = r.last - r.first + 1;
    // Must hold before the prefix is removed, since removing more than is left is undefined.
    expect(rest.size() >= length + 2 && rest.substr(0, length) == file.substr(r.first, length));
    rest.remove_prefix(length);
    expect(rest.substr(0, 2) == "\r\n");
    rest.remove_prefix(2);
  }
  expect(rest == "--" + boundary + "--\r\n");
  expect(body.size() <= kMaxRangeBytes + ranges.size() * 128 + 64);
  return 0;
}
