#include "src/lib/assets/page_server.hpp"

#include "src/lib/assets/content_type.hpp"
#include "src/lib/url.hpp"

namespace vellorand::assets {

PageResponse serve_page(const EmbeddedAssets& table, std::string_view path) {
  PageResponse response;
  if (path.ends_with('/')) path.remove_suffix(1);
  auto decoded = percent_decode(path);
  if (!decoded) return response;
  std::string name = decoded->empty() ? "index.html" : decoded->substr(decoded->front() == '/' ? 1 : 0);

  // Routes of the single-page application fall back to the document.
  const std::string candidates[] = {name, name + ".html", name + "/index.html", "index.html"};
  for (const auto& candidate : candidates) {
    auto entry = table.find("/" + candidate);
    if (!entry) continue;
    response.key = "/" + candidate;
    if (entry->is_compressed) {
      auto bytes = decompress(*entry);
      if (!bytes) {
        response.status = 500;
        return response;
      }
      response.body = Body::owned(std::move(*bytes));
    } else {
      response.body = Body::borrowed(entry->stored);
    }
    response.status = 200;
    response.content_type = content_type_for(response.key, response.body.bytes.substr(0, 64));
    return response;
  }
  return response;
}

}  // namespace vellorand::assets
