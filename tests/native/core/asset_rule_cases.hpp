#pragma once
// The requests every server of project files must answer alike (the desktop app's asset scheme, its
// loopback media server and the test host all go through one front door): the same table runs
// against each of them.
#include <optional>
#include <string>
#include <vector>

namespace vellorand::testing_support {

// The file the cases ask for, at projects/p/assets/clip.bin below the data folder.
inline const std::string kRuleFile = "0123456789abcdefghijklmnopqrstuvwxyzABCD";  // 40 bytes

struct AssetRuleCase {
  const char* what;
  enum class Target { clip, outside_scope, missing, folder } target = Target::clip;
  std::string method = "GET";
  std::optional<std::string> range;
  int status = 200;
  std::optional<std::string> body;           // the exact body, when it is checked whole
  std::vector<std::string> body_contains;    // pieces of a multipart body
  std::optional<std::string> content_range;  // the answer's Content-Range header
};

inline std::string seventeen_ranges() {
  std::string header = "bytes=";
  for (int i = 0; i < 17; ++i) header += (i ? "," : "") + std::to_string(2 * i) + "-" + std::to_string(2 * i);
  return header;
}

inline std::vector<AssetRuleCase> asset_rule_cases() {
  using T = AssetRuleCase::Target;
  return {
      {"whole file", T::clip, "GET", {}, 200, kRuleFile},
      {"one range", T::clip, "GET", "bytes=2-4", 206, "234", {}, "bytes 2-4/40"},
      {"suffix range", T::clip, "GET", "bytes=-3", 206, "BCD", {}, "bytes 37-39/40"},
      {"range past the end is cut to the file", T::clip, "GET", "bytes=38-99", 206, "CD", {}, "bytes 38-39/40"},
      {"overlapping ranges are merged", T::clip, "GET", "bytes=0-3,2-5", 206, "012345", {}, "bytes 0-5/40"},
      {"two ranges as multipart",
       T::clip,
       "GET",
       "bytes=0-1,4-5",
       206,
       {},
       {"Content-Range: bytes 0-1/40\r\n\r\n01\r\n", "Content-Range: bytes 4-5/40\r\n\r\n45\r\n"}},
      {"more than 16 ranges answer the whole file", T::clip, "GET", seventeen_ranges(), 200, kRuleFile},
      {"a range header of another unit answers the whole file", T::clip, "GET", "items=0-1", 200, kRuleFile},
      {"no range starts within the file", T::clip, "GET", "bytes=40-", 416, "", {}, "bytes */40"},
      {"writes are refused", T::clip, "POST", {}, 405, ""},
      {"outside the scope", T::outside_scope, "GET", {}, 403, ""},
      {"missing file", T::missing, "GET", {}, 404, ""},
      {"folder", T::folder, "GET", {}, 404, ""},
  };
}

}  // namespace vellorand::testing_support
