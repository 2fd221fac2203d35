#pragma once
// The loopback HTTP server that hands project files to the desktop app's pages (see
// src/lib/assets/loopback_assets.hpp for why media does not use the asset scheme).
#include "src/lib/result.hpp"

#include <libsoup/soup.h>

#include <memory>
#include <string>
#include <vector>

namespace vellorand::host {

class LoopbackAssetServer {
 public:
  // Main thread. Listens on 127.0.0.1 at a free port, answering on the main loop; files within
  // `scope` are served to pages of `page_origin` only.
  static Result<std::unique_ptr<LoopbackAssetServer>> start(std::vector<std::string> scope, std::string page_origin);
  ~LoopbackAssetServer();
  LoopbackAssetServer(const LoopbackAssetServer&) = delete;
  LoopbackAssetServer& operator=(const LoopbackAssetServer&) = delete;

  // "http://127.0.0.1:<port>/<token>/": the pages append the encoded absolute path.
  const std::string& base() const { return base_; }

 private:
  struct State;
  explicit LoopbackAssetServer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
  std::string base_;
};

}  // namespace vellorand::host
