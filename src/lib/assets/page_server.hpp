#pragma once
// Answers a page request of the application's own scheme from the embedded table.
#include "src/lib/assets/body.hpp"
#include "src/lib/assets/embedded_assets.hpp"

#include <string>
#include <string_view>

namespace vellorand::assets {

struct PageResponse {
  int status = 404;  // 200; 404 for a missing file or when not even index.html exists; 500 for a damaged value
  std::string key;   // the entry answered ("/index.html" for routes of the app)
  std::string content_type;
  Body body;
};

// `path` is the request's path, still percent-encoded, without query. A path without a file
// extension that matches no entry is a route of the application and answers index.html.
PageResponse serve_page(const EmbeddedAssets& table, std::string_view path);

}  // namespace vellorand::assets
