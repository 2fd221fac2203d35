#pragma once
// Watching files and folders for changes (inotify); changes reach the page as events.
#include "src/lib/app_handle.hpp"
#include "src/lib/plugins/resources.hpp"
#include "src/lib/result.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vellorand::plugins {

struct WatchRequest {
  std::vector<std::filesystem::path> paths;  // checked against the fs scope already
  bool recursive = false;
  std::chrono::milliseconds delay{0};  // 0: every change at once; else one batch after this long without changes
  std::string window;                  // receives the events
  std::string event;                   // event name
};

// Event payload: {"type": "create"|"modify"|"remove"|"rename"|"any", "paths": [...]}.
// "any" is the type of a batch collected over the delay.
Result<std::shared_ptr<Resource>> start_watch(AppHandle& app, WatchRequest request);

}  // namespace vellorand::plugins
