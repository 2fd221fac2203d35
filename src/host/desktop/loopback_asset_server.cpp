/*
 * Serves project files over HTTP on the loopback address. start() sets up the access rules,
 * listens, learns the port and only then adds the handler and composes the base URL. Each request
 * runs through on_request, which hands its path and the shared rules to answer_asset_message. The
 * handler holds a plain pointer to those rules, so they must stay in place as long as the server
 * answers.
 */
#include "src/host/desktop/loopback_asset_server.hpp"

#include "src/host/closed_connections.hpp"
#include "src/host/soup_assets.hpp"
#include "src/lib/glib_ptr.hpp"
#include "src/lib/assets/loopback_assets.hpp"

#include <cstdio>
#include <string_view>

namespace vellorand::host {

struct LoopbackAssetServer::State {
  assets::AssetServer rules;
  GRef<SoupServer> server;  // after the rules: freed first, so no request reaches rules that are gone
};

namespace {

void on_request(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, gpointer data) noexcept {
  const auto& rules = *static_cast<const assets::AssetServer*>(data);
  // The caller is C code, which no exception may cross; a failure becomes status 500.
  try {
    // The raw path, so an encoded "/" inside the file path stays encoded.
    std::string_view path = g_uri_get_path(soup_server_message_get_uri(msg));
    if (!path.starts_with('/')) return soup_server_message_set_status(msg, 403, nullptr);
    answer_asset_message(msg, path.substr(1), rules);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset server: %s\n", e.what());
    soup_server_message_set_status(msg, 500, nullptr);
  }
}

}  // namespace

Result<std::unique_ptr<LoopbackAssetServer>> LoopbackAssetServer::start(std::vector<std::string> scope,
                                                                        std::string page_origin) {
  auto state = std::make_unique<State>();
  state->rules = assets::loopback_asset_server(std::move(scope), std::move(page_origin));
  state->server.reset(soup_server_new("server-header", nullptr, nullptr));
  GRef<GInetAddress> loopback(g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4));
  // Port 0 lets the system pick a free one.
  GRef<GSocketAddress> address(g_inet_socket_address_new(loopback.get(), 0));
  GError* error = nullptr;
  if (!soup_server_listen(state->server.get(), address.get(), SoupServerListenOptions(0), &error)) {
    GErrorPtr failure(error);
    return err(std::string("cannot serve project files on 127.0.0.1: ") + failure->message);
  }
  // The chosen port is known only once the server listens.
  GSList* uris = soup_server_get_uris(state->server.get());
  int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : 0;
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  // A null path catches all requests. Moving the unique_ptr later leaves the rules at this
  // address.
  soup_server_add_handler(state->server.get(), nullptr, on_request, &state->rules, nullptr);
  close_connections_clients_closed(state->server.get());
  std::string base = "http://127.0.0.1:" + std::to_string(port) + "/" + state->rules.token + "/";
  auto server = std::unique_ptr<LoopbackAssetServer>(new LoopbackAssetServer(std::move(state)));
  server->base_ = std::move(base);
  return server;
}

LoopbackAssetServer::LoopbackAssetServer(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Stops the server before state_ is freed.
LoopbackAssetServer::~LoopbackAssetServer() { soup_server_disconnect(state_->server.get()); }

}  // namespace vellorand::host
