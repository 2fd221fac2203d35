/*
 * Turns bytes into %XX escapes and back, one byte at a time, without checking that decoded bytes
 * form valid UTF-8.
 */
#include "src/lib/url.hpp"

#include <cctype>
#include <cstring>

namespace vellorand {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A digit past the end counts as a bad one, so a cut-off escape such as %4 is refused. %41
    // gives 4 * 16 + 1 = 65, the letter A.
    int hi = i + 1 < text.size() ? hex_value(text[i + 1]) : -1;
    int lo = i + 2 < text.size() ? hex_value(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::string percent_encode_component(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // strchr also matches the terminating zero, so without the c != 0 test a zero byte would pass
    // unescaped instead of becoming %00.
    if ((c < 0x80 && std::isalnum(c)) || (c != 0 && std::strchr("-_.!~*'()", c) != nullptr)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace vellorand
