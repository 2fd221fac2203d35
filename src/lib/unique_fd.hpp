#pragma once
// The one owner of a file descriptor: closed when the owner goes, moved but never copied.
#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace vellorand {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  explicit operator bool() const { return valid(); }

  // Gives up ownership without closing.
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now and answers close()'s result, so a failing close (a full disk on some file systems) is seen.
  int close() {
    if (fd_ < 0) return 0;
    return ::close(release());
  }

 private:
  int fd_ = -1;
};

// Both ends of a pipe made with pipe2(); both invalid when it failed (errno tells why).
struct UniquePipe {
  UniqueFd read;
  UniqueFd write;
};
inline UniquePipe make_pipe(int flags = O_CLOEXEC) {
  int fds[2] = {-1, -1};
  if (::pipe2(fds, flags) != 0) return {};
  return {UniqueFd(fds[0]), UniqueFd(fds[1])};
}

}  // namespace vellorand
