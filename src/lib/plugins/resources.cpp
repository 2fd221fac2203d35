/*
 * Hands out numbers for shared objects and drops the table's hold on them one by one, or all
 * together at exit, with one mutex guarding both the map and the counter.
 */
#include "src/lib/plugins/resources.hpp"

#include "src/lib/ipc/json_read.hpp"
#include "src/lib/plugins/plugins.hpp"

namespace vellorand::plugins {
using ipc::Args;

std::int64_t ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard lock(mutex_);
  // Numbers only go up, so that of a closed resource is not given to a later one.
  std::int64_t rid = next_++;
  items_.emplace(rid, std::move(resource));
  return rid;
}

bool ResourceTable::close(std::int64_t rid) {
  std::shared_ptr<Resource> closing;  // released after the lock
  std::lock_guard lock(mutex_);
  auto it = items_.find(rid);
  if (it == items_.end()) return false;
  // Only the table's share ends here; a caller that still holds the pointer from get keeps the
  // resource alive.
  closing = std::move(it->second);
  items_.erase(it);
  return true;
}

void ResourceTable::clear() {
  // Declared before the lock, so the resources are destroyed after it is released and their
  // destructors do not run with the mutex held.
  std::map<std::int64_t, std::shared_ptr<Resource>> closing;
  std::lock_guard lock(mutex_);
  closing.swap(items_);
}

ResourceTable& resource_table() {
  static ResourceTable table;
  return table;
}

Plugin make_resources_plugin() {
  Plugin plugin;
  plugin.name = "resources";
  plugin.commands["close"] = [](const ipc::Invocation& call) -> Result<ipc::Reply> {
    Args args(call);
    auto rid = args.u32("rid");
    if (!rid) return rid.error();
    // Closing the same number a second time ends here as an error.
    if (!resource_table().close(*rid)) return Error{"resource " + std::to_string(*rid) + " is not open"};
    return ipc::Reply::value(nullptr);
  };
  plugin.on_exit = [] { resource_table().clear(); };
  return plugin;
}

}  // namespace vellorand::plugins
