#include "src/lib/assets/page_server.hpp"

#include "src/lib/assets/content_type.hpp"
#include "src/lib/url.hpp"

#include <vector>

namespace vellorand::assets {
namespace {

// "x.json" names a file; "projects" or ".well" name a route of the application.
bool names_a_file(std::string_view name) {
  auto slash = name.rfind('/');
  std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  auto dot = last.rfind('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < last.size();
}

}  // namespace

PageResponse serve_page(const EmbeddedAssets& table, std::string_view path) {
  PageResponse response;
  if (path.ends_with('/')) path.remove_suffix(1);
  auto decoded = percent_decode(path);
  if (!decoded) return response;
  std::string name = decoded->empty() ? "index.html" : decoded->substr(decoded->front() == '/' ? 1 : 0);

  // Routes of the single-page application fall back to the document; a missing file stays missing,
  // so a page asking for data never receives the document in its place.
  std::vector<std::string> candidates = {name, name + ".html", name + "/index.html"};
  if (!names_a_file(name)) candidates.emplace_back("index.html");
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
