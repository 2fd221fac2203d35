#include "src/host/soup_assets.hpp"

#include "src/lib/gbytes.hpp"
#include "src/lib/glib_ptr.hpp"

#include <optional>
#include <string>

namespace vellorand::host {
namespace {

std::optional<std::string> request_header(SoupMessageHeaders* headers, const char* name) {
  const char* value = soup_message_headers_get_one(headers, name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

void answer_asset_message(SoupServerMessage* msg, std::string_view path, const assets::AssetServer& server) {
  SoupMessageHeaders* in = soup_server_message_get_request_headers(msg);
  assets::AssetRequest request{soup_server_message_get_method(msg), path, request_header(in, "Origin"),
                               request_header(in, "Referer"), request_header(in, "Range")};
  auto response = assets::answer_asset_request(request, server);
  // The answer is final: libsoup would otherwise cut a whole answer to a Range request into every
  // piece asked for itself, past the limits the front door applies.
  soup_message_headers_remove(in, "Range");
  SoupMessageHeaders* out = soup_server_message_get_response_headers(msg);
  for (const auto& [name, value] : response.headers) soup_message_headers_replace(out, name.c_str(), value.c_str());
  soup_server_message_set_status(msg, guint(response.status), nullptr);
  if (!response.body.bytes.empty()) {
    GBytesPtr bytes(bytes_of(response.body));
    soup_message_body_append_bytes(soup_server_message_get_response_body(msg), bytes.get());
  }
}

}  // namespace vellorand::host
