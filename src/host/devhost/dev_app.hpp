#pragma once
// The test host's application handle: events go to the pages' Server-Sent Event streams.
#include "src/lib/app_handle.hpp"

#include <libsoup/soup.h>

#include <map>
#include <string>
#include <vector>

namespace vellorand::host {

class DevApp : public AppHandle {
 public:
  explicit DevApp(AppPaths paths) : paths_(std::move(paths)) {}

  // Any thread; posted to the main loop.
  void emit(const std::string& event, const nlohmann::ordered_json& payload) override;
  void emit_to(const std::string& window, const std::string& event, const nlohmann::ordered_json& payload) override;
  const AppPaths& paths() const override { return paths_; }

  // Main thread: a page's GET /events?window=<label>.
  void subscribe(SoupServerMessage* msg, const std::string& window);

 private:
  struct Stream {
    SoupServerMessage* msg;
    std::string window;
  };
  void deliver(const std::string* window, const std::string& event, const std::string& payload_json);

  AppPaths paths_;
  std::vector<Stream> streams_;
};

}  // namespace vellorand::host
