#include "src/lib/real_location.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <vector>

namespace vellorand {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit

// Pushes the components of `path` onto `stack` so that the first component is popped first.
void push_components(std::string_view path, std::vector<std::string_view>& stack, std::deque<std::string>& storage) {
  storage.emplace_back(path);
  std::string_view text = storage.back();
  std::size_t end = text.size();
  while (end > 0) {
    std::size_t slash = text.rfind('/', end - 1);
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    if (end > start) stack.push_back(text.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    end = slash;
  }
}

}  // namespace

std::string real_location(std::string_view absolute) {
  if (absolute.empty() || absolute.front() != '/' || absolute.size() > kMaxPathBytes) return "";
  if (absolute.find('\0') != std::string_view::npos) return "";
  std::deque<std::string> storage;        // the texts the pending components point into (a deque never moves them)
  std::vector<std::string_view> pending;  // a stack: the next component at the back
  push_components(absolute, pending, storage);
  std::string real;  // built component by component; never ends in '/'
  int links = 0;
  while (!pending.empty()) {
    std::string_view c = pending.back();
    pending.pop_back();
    if (c == ".") continue;
    if (c == "..") {
      real.resize(real.rfind('/') == std::string::npos ? 0 : real.rfind('/'));
      continue;
    }
    std::size_t before = real.size();
    real += '/';
    real += c;
    if (real.size() > kMaxPathBytes) return "";
    struct stat st {};
    if (::lstat(real.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
    if (++links > kMaxLinks) return "";
    char target[PATH_MAX];
    ssize_t n = ::readlink(real.c_str(), target, sizeof target - 1);
    if (n <= 0) return "";
    real.resize(target[0] == '/' ? 0 : before);
    push_components(std::string_view(target, std::size_t(n)), pending, storage);
  }
  return real.empty() ? "/" : real;
}

}  // namespace vellorand
