/*
 * Matches a URL against scope patterns by recursive backtracking: each star tries the shortest run
 * first and lengthens it until the rest of the pattern fits, and a match must consume both strings
 * completely.
 */
#include "src/lib/plugins/shell_scope.hpp"

namespace vellorand::plugins {
namespace {

bool match_from(const std::string& p, std::size_t i, const std::string& s, std::size_t j) {
  if (i == p.size()) return j == s.size();
  if (p[i] == '*') {
    bool any_slash = i + 1 < p.size() && p[i + 1] == '*';
    std::size_t next = i + (any_slash ? 2 : 1);
    for (std::size_t k = j;; ++k) {
      if (match_from(p, next, s, k)) return true;
      // A single star may stop before a '/' but not take it in.
      if (k == s.size() || (!any_slash && s[k] == '/')) return false;
    }
  }
  return j < s.size() && p[i] == s[j] && match_from(p, i + 1, s, j + 1);
}

}  // namespace

bool url_glob_match(const std::string& pattern, const std::string& url) { return match_from(pattern, 0, url, 0); }

bool url_in_scope(const std::string& url, const std::vector<std::string>& patterns) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '\\') return false;
  for (const auto& p : patterns)
    if (url_glob_match(p, url)) return true;
  return false;
}

}  // namespace vellorand::plugins
