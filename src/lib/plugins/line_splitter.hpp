#pragma once
// Program output cut into lines for the page.
#include <string>

namespace vellorand::plugins {

// Splits a byte stream into lines without their "\n" (or "\r\n"). A line longer than `kMaxLine`
// is handed over in pieces of that size, so a program that never ends a line cannot exhaust memory.
class LineSplitter {
 public:
  static constexpr std::size_t kMaxLine = 1 << 20;

  template <class F>
  void feed(const char* data, std::size_t n, F&& on_line) {
    buffer_.append(data, n);
    std::size_t start = 0;
    for (std::size_t nl; (nl = buffer_.find('\n', start)) != std::string::npos; start = nl + 1)
      on_line(trim_cr(buffer_.substr(start, nl - start)));
    buffer_.erase(0, start);
    while (buffer_.size() >= kMaxLine) {
      on_line(buffer_.substr(0, kMaxLine));
      buffer_.erase(0, kMaxLine);
    }
  }
  template <class F>
  void finish(F&& on_line) {
    if (!buffer_.empty()) on_line(trim_cr(std::move(buffer_)));
    buffer_.clear();
  }

 private:
  static std::string trim_cr(std::string s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
  }
  std::string buffer_;
};

}  // namespace vellorand::plugins
