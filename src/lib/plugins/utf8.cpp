/*
 * Copies well-formed UTF-8 sequences unchanged and replaces what does not decode, one byte at a
 * time.
 */
#include "src/lib/plugins/utf8.hpp"

namespace vellorand::plugins {

std::string lossy_utf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = s[i];
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or a lead of
    // 0xf8 and above.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    bool ok = len > 0 && i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xc0) == 0x80;
    if (ok && len > 1) {
      // Reject overlong forms, surrogates and values past U+10FFFF.
      unsigned cp = len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
      ok = (len == 2 && cp >= 0x80) || (len == 3 && cp >= 0x800 && (cp < 0xd800 || cp > 0xdfff)) ||
           (len == 4 && cp >= 0x10000 && cp <= 0x10ffff);
    }
    if (ok) {
      out.append(bytes, i, len);
      i += len;
    } else {
      out += "\xef\xbf\xbd";
      // Skips one byte only, so a valid character after a broken lead survives; a cut-off E2 82
      // becomes two U+FFFD.
      ++i;
    }
  }
  return out;
}

}  // namespace vellorand::plugins
