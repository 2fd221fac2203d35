#include "src/host/desktop/loopback_asset_server.hpp"

#include "src/host/gbytes.hpp"
#include "src/host/glib_ptr.hpp"
#include "src/lib/assets/loopback_assets.hpp"

#include <cstdio>
#include <optional>

namespace vellorand::host {

struct LoopbackAssetServer::State {
  assets::LoopbackGate gate;
  GRef<SoupServer> server;  // after the gate: freed first, so no request reaches a gate that is gone
};

namespace {

std::optional<std::string> request_header(SoupMessageHeaders* headers, const char* name) {
  const char* value = soup_message_headers_get_one(headers, name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void on_request(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, gpointer data) noexcept {
  const auto& gate = *static_cast<const assets::LoopbackGate*>(data);
  try {
    SoupMessageHeaders* in = soup_server_message_get_request_headers(msg);
    // The raw path, so an encoded "/" inside the file path stays encoded.
    const char* raw_path = g_uri_get_path(soup_server_message_get_uri(msg));
    assets::LoopbackRequest request{soup_server_message_get_method(msg), raw_path ? raw_path : "",
                                    request_header(in, "Origin"), request_header(in, "Referer"),
                                    request_header(in, "Range")};
    auto response = assets::serve_loopback_asset(request, gate);
    SoupMessageHeaders* out = soup_server_message_get_response_headers(msg);
    for (const auto& [name, value] : response.headers) soup_message_headers_replace(out, name.c_str(), value.c_str());
    soup_server_message_set_status(msg, guint(response.status), nullptr);
    if (!response.body.bytes.empty()) {
      GBytesPtr bytes(bytes_of(response.body));
      soup_message_body_append_bytes(soup_server_message_get_response_body(msg), bytes.get());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset server: %s\n", e.what());
    soup_server_message_set_status(msg, 500, nullptr);
  }
}

}  // namespace

Result<std::unique_ptr<LoopbackAssetServer>> LoopbackAssetServer::start(std::vector<std::string> scope,
                                                                        std::string page_origin) {
  auto state = std::make_unique<State>();
  state->gate = {assets::make_loopback_token(), std::move(page_origin), std::move(scope)};
  state->server.reset(soup_server_new("server-header", nullptr, nullptr));
  GRef<GInetAddress> loopback(g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4));
  GRef<GSocketAddress> address(g_inet_socket_address_new(loopback.get(), 0));
  GError* error = nullptr;
  if (!soup_server_listen(state->server.get(), address.get(), SoupServerListenOptions(0), &error)) {
    GErrorPtr failure(error);
    return err(std::string("cannot serve project files on 127.0.0.1: ") + failure->message);
  }
  GSList* uris = soup_server_get_uris(state->server.get());
  int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : 0;
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  soup_server_add_handler(state->server.get(), nullptr, on_request, &state->gate, nullptr);
  std::string base = "http://127.0.0.1:" + std::to_string(port) + "/" + state->gate.token + "/";
  auto server = std::unique_ptr<LoopbackAssetServer>(new LoopbackAssetServer(std::move(state)));
  server->base_ = std::move(base);
  return server;
}

LoopbackAssetServer::LoopbackAssetServer(std::unique_ptr<State> state) : state_(std::move(state)) {}

LoopbackAssetServer::~LoopbackAssetServer() { soup_server_disconnect(state_->server.get()); }

}  // namespace vellorand::host
