#pragma once
// Open things a page holds by number (file handles, line readers) until it closes them.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace vellorand::plugins {

struct Resource {
  virtual ~Resource() = default;
};

class ResourceTable {
 public:
  std::int64_t add(std::shared_ptr<Resource> resource);
  // The resource `rid` if it is one of type T.
  template <class T>
  std::shared_ptr<T> get(std::int64_t rid) {
    std::lock_guard lock(mutex_);
    auto it = items_.find(rid);
    return it == items_.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }
  bool close(std::int64_t rid);
  void clear();

 private:
  std::mutex mutex_;
  std::map<std::int64_t, std::shared_ptr<Resource>> items_;
  std::int64_t next_ = 1;
};

// The application's one table, shared by the fs plugin and the resources family's close.
ResourceTable& resource_table();

}  // namespace vellorand::plugins
