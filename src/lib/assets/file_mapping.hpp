#pragma once
// A read-only mapping of a whole file that never crashes the process when the file shrinks while
// it is read: the pages past the new end read as zeros instead of raising SIGBUS.
#include <cstddef>
#include <memory>
#include <string_view>

namespace vellorand::assets {

class FileMapping {
 public:
  // Maps the first `size` bytes of the regular file `fd` (which the caller keeps); nullptr when it
  // cannot be mapped or guarded. Any thread.
  static std::shared_ptr<const FileMapping> map(int fd, size_t size);
  ~FileMapping();
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

 private:
  FileMapping(void* address, size_t size, size_t slot) : address_(address), size_(size), slot_(slot) {}
  void* address_;
  size_t size_;
  size_t slot_;
};

}  // namespace vellorand::assets
