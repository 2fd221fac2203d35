#pragma once
// Starting programs with pipes, never through a shell.
#include "src/lib/result.hpp"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace vellorand::plugins {

struct SpawnRequest {
  std::string program;  // absolute path
  std::vector<std::string> args;
  std::optional<std::string> cwd;
  bool own_session = false;  // detached from the host (a browser started by xdg-open)
  bool pipes = true;         // false: stdin, stdout and stderr are /dev/null
};

struct SpawnedChild {
  pid_t pid = -1;
  int stdin_fd = -1;   // write end of the child's standard input
  int stdout_fd = -1;  // read ends
  int stderr_fd = -1;
};

// The child leads its own process group, so killing -pid also ends the programs it started.
Result<SpawnedChild> spawn_child(const SpawnRequest& request);

// `name` looked up in $PATH (a name with a slash is taken as it is); nothing when not executable.
std::optional<std::string> find_program(const std::string& name);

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
