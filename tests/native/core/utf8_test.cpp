#include "src/lib/utf8.hpp"

#include <gtest/gtest.h>

namespace vellorand {
namespace {

TEST(LossyUtf8, InvalidSequencesBecomeReplacementCharacters) {
  const std::string fffd = "\xef\xbf\xbd";
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/r\xc3\xa9sum\xc3\xa9", "/tmp/r\xc3\xa9sum\xc3\xa9"},
      {"a\xff"
       "b",
       "a" + fffd + "b"},
      {"end\xc3", "end" + fffd},
      {"\xc0\xaf", fffd + fffd},                        // overlong form of '/'
      {"\xe0\x80\xaf", fffd + fffd + fffd},             // three-byte overlong form of '/'
      {"\xed\xa0\x80", fffd + fffd + fffd},             // a lone surrogate
      {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
      {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},         // U+10FFFF itself
      {"\xed\x9f\xbf", "\xed\x9f\xbf"},                 // U+D7FF, just below the surrogates
      {"\xf0\x9f\x8e\xa5", "\xf0\x9f\x8e\xa5"},
      {std::string("nul\0in", 6), std::string("nul\0in", 6)},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(lossy_utf8(in), out);
  }
}

}  // namespace
}  // namespace vellorand
