/*
 * Reads a Range header into sorted, disjoint, inclusive ranges and formats the pieces of a partial
 * answer. Parsing clips every range to the file, then sorts and merges, and the later steps rely
 * on that: the budget cut and the multipart writer compute lengths as last - first + 1 without
 * checking again. A header that cannot be read falls back to the whole file, which is kept apart
 * from a readable one that selects no bytes.
 */
#include "src/lib/assets/byte_ranges.hpp"

#include <algorithm>
#include <optional>

namespace vellorand::assets {
namespace {

// Nineteen digits at most: the largest such number still fits in 64 bits, so the loop cannot
// overflow. A longer number counts as unreadable, and the whole file is then answered.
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

}  // namespace

RangeRequest read_range_header(std::string_view header, uint64_t size) {
  RangeRequest whole;
  header = trim(header);
  if (!header.starts_with("bytes=")) return whole;
  header.remove_prefix(6);
  std::vector<ByteRange> ranges;
  bool any_spec = false;
  while (!header.empty()) {
    size_t comma = header.find(',');
    std::string_view part = trim(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    if (part.empty()) continue;  // "a-b, , c-d" has an empty element, which the grammar allows
    size_t dash = part.find('-');
    if (dash == std::string_view::npos) return whole;
    std::string_view a = trim(part.substr(0, dash)), b = trim(part.substr(dash + 1));
    any_spec = true;
    if (a.empty()) {  // the last n bytes
      auto n = parse_number(b);
      if (!n) return whole;
      // "-0", or a suffix of an empty file, selects nothing. It is dropped after any_spec was set,
      // so alone it gives unsatisfiable, not whole.
      if (*n == 0 || size == 0) continue;
      // For 1000 bytes, "-200" becomes 800-999 and "-5000" becomes 0-999.
      ranges.push_back({*n >= size ? 0 : size - *n, size - 1});
    } else {
      auto first = parse_number(a);
      // An open end such as "500-" starts as the largest number and is cut to the last byte below.
      // A reversed pair such as "9-5" discards the whole header.
      auto last = b.empty() ? std::optional<uint64_t>(UINT64_MAX) : parse_number(b);
      if (!first || !last || *last < *first) return whole;
      // Must come before size - 1 is used: for an empty file every start is dropped here, so the
      // subtraction never wraps.
      if (*first >= size) continue;
      ranges.push_back({*first, std::min(*last, size - 1)});
    }
  }
  if (!any_spec) return whole;
  if (ranges.empty()) return {RangeRequest::Kind::unsatisfiable, {}};

  std::sort(ranges.begin(), ranges.end(), [](const ByteRange& x, const ByteRange& y) { return x.first < y.first; });
  std::vector<ByteRange> merged;
  for (const auto& r : ranges) {
    // After sorting by start, a range can only join the last merged one. The + 1 joins neighbours,
    // so 0-99 and 100-199 become 0-199; the maximum keeps the longer end when one range lies
    // inside another.
    if (!merged.empty() && r.first <= merged.back().last + 1)
      merged.back().last = std::max(merged.back().last, r.last);
    else
      merged.push_back(r);
  }
  if (merged.size() > kMaxRanges) return whole;
  return {RangeRequest::Kind::partial, std::move(merged)};
}

// Spends the budget in order and shortens the range that reaches its end: after 0-999999, 24,000
// bytes are left, so 2000000-2099999 becomes 2000000-2023999.
std::vector<ByteRange> ranges_within_budget(const std::vector<ByteRange>& ranges) {
  std::vector<ByteRange> out;
  uint64_t budget = kMaxRangeBytes;
  for (const auto& r : ranges) {
    if (budget == 0) break;
    uint64_t length = std::min(r.last - r.first + 1, budget);
    out.push_back({r.first, r.first + length - 1});
    budget -= length;
  }
  return out;
}

std::string content_range(const ByteRange& range, uint64_t size) {
  return "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + std::to_string(size);
}

// The line break after each part's data also opens the next delimiter line. Ranges must start
// within `file`, since substr throws beyond its end.
std::string multipart_byteranges(const std::vector<ByteRange>& ranges, std::string_view file, std::string_view type,
                                 std::string_view boundary) {
  std::string out;
  for (const auto& r : ranges) {
    out.append("--").append(boundary).append("\r\nContent-Type: ").append(type);
    out.append("\r\nContent-Range: ").append(content_range(r, file.size())).append("\r\n\r\n");
    out.append(file.substr(r.first, r.last - r.first + 1)).append("\r\n");
  }
  out.append("--").append(boundary).append("--\r\n");
  return out;
}

}  // namespace vellorand::assets
