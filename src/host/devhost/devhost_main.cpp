// The test host: the embedded web application and the native commands and plugins over loopback HTTP.
//   vellorand-devhost [--port N] [--data-dir DIR] [--updater-settings FILE]
// FILE (tests of the updater only) is JSON: {"endpoint" (a template like the configuration's), "pubkey",
// "currentVersion", "installRoot", "caFile"};
// it points the updater at a local server whose certificate only this host trusts.
#include "configuration/app_config.hpp"
#include "src/host/devhost/dev_app.hpp"
#include "src/host/gbytes.hpp"
#include "src/host/glib_ptr.hpp"
#include "src/host/host_core.hpp"
#include "src/lib/assets/asset_protocol.hpp"
#include "src/lib/assets/embedded_assets.hpp"
#include "src/lib/assets/page_server.hpp"
#include "src/lib/ipc/http_call.hpp"
#include "src/lib/paths.hpp"
#include "src/lib/startup/context_thread.hpp"
#include "src/lib/startup/process_setup.hpp"

#include <glib-unix.h>
#include <libsoup/soup.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace vellorand;

struct Options {
  unsigned port = 0;
  std::optional<std::string> data_dir;
  std::optional<std::string> updater_settings;
};

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      unsigned long port = std::strtoul(argv[++i], &end, 10);
      if (*end != '\0' || port > 65535) return std::nullopt;
      options.port = static_cast<unsigned>(port);
    } else if (arg == "--data-dir" && i + 1 < argc) {
      options.data_dir = argv[++i];
    } else if (arg == "--updater-settings" && i + 1 < argc) {
      options.updater_settings = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  return options;
}

std::optional<plugins::UpdaterSettings> read_updater_settings(const std::string& file) {
  std::ifstream in(file);
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  plugins::UpdaterSettings settings;
  settings.public_key = json.value("pubkey", "");
  settings.current_version = json.value("currentVersion", "");
  settings.endpoint = config::updater_endpoint(json.value("endpoint", ""), settings.current_version);
  settings.install_root = json.value("installRoot", "");
  if (json.contains("caFile")) settings.ca_file = json.value("caFile", "");
  return settings;
}

struct DevHost {
  std::unique_ptr<host::DevApp> app;
  std::unique_ptr<host::HostCore> core;
  const assets::EmbeddedAssets* table = nullptr;
  std::string origin;
  GMainLoop* loop = nullptr;
};

std::string header(SoupMessageHeaders* headers, const char* name) {
  const char* value = soup_message_headers_get_one(headers, name);
  return value ? value : "";
}

void answer_bytes(SoupServerMessage* msg, int status, const char* type, GBytes* bytes) {
  soup_server_message_set_status(msg, status, nullptr);
  if (type) soup_message_headers_set_content_type(soup_server_message_get_response_headers(msg), type, nullptr);
  SoupMessageBody* body = soup_server_message_get_response_body(msg);
  if (bytes) soup_message_body_append_bytes(body, bytes);
  if (bytes) g_bytes_unref(bytes);
}

void handle_ipc(DevHost& host, SoupServerMessage* msg, std::string_view encoded_command) {
  SoupMessageHeaders* request_headers = soup_server_message_get_request_headers(msg);
  ipc::HttpAnswer answer;
  if (std::strcmp(soup_server_message_get_method(msg), "POST") != 0) {
    answer = ipc::http_refusal("IPC calls must use POST");
  } else {
    SoupMessageBody* request_body = soup_server_message_get_request_body(msg);
    GBytes* flat = soup_message_body_flatten(request_body);
    gsize size = 0;
    const char* data = static_cast<const char*>(g_bytes_get_data(flat, &size));
    ipc::HttpCall call;
    call.encoded_command = encoded_command;
    call.window = header(request_headers, ipc::kWindowHeader);
    // A page the host serves sends its own origin, or none for same-origin calls from tools.
    std::string origin = header(request_headers, "Origin");
    call.origin = origin.empty() ? host.origin : origin;
    call.content_type = header(request_headers, "Content-Type");
    call.body.assign(data ? data : "", size);
    if (const char* args = soup_message_headers_get_one(request_headers, ipc::kInvokeArgsHeader))
      call.invoke_args = args;
    g_bytes_unref(flat);
    auto invocation = ipc::invocation_from_http(std::move(call));
    answer = invocation ? ipc::http_answer(host.core->handle(invocation.value()))
                        : ipc::http_refusal(invocation.error().text);
  }
  GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
  answer_bytes(msg, answer.status, answer.content_type.c_str(), bytes);
}

void handle_asset(DevHost& host, SoupServerMessage* msg, std::string_view encoded_path) {
  SoupMessageHeaders* request_headers = soup_server_message_get_request_headers(msg);
  std::optional<std::string> range;
  if (const char* r = soup_message_headers_get_one(request_headers, "Range")) range = r;
  auto response = assets::serve_asset(encoded_path, host.core->asset_scope(), range);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  for (const auto& [name, value] : response.headers) soup_message_headers_replace(headers, name.c_str(), value.c_str());
  answer_bytes(msg, response.status, nullptr, host::bytes_of(response.body));
}

void handle_page(DevHost& host, SoupServerMessage* msg, const char* path) {
  auto page = assets::serve_page(*host.table, path);
  if (page.status != 200) {
    answer_bytes(msg, page.status, "text/plain", g_bytes_new_static("not found", 9));
    return;
  }
  soup_message_headers_replace(soup_server_message_get_response_headers(msg), "Access-Control-Allow-Origin",
                               host.origin.c_str());
  answer_bytes(msg, 200, page.content_type.c_str(), host::bytes_of(page.body));
}

void handle_request(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable* query, gpointer data) noexcept {
  auto& host = *static_cast<DevHost*>(data);
  try {
    std::string_view p = path;
    if (p.starts_with("/ipc/")) return handle_ipc(host, msg, p.substr(5));
    if (p.starts_with("/asset/")) return handle_asset(host, msg, p.substr(7));
    if (p == "/events") {
      const char* window = query ? static_cast<const char*>(g_hash_table_lookup(query, "window")) : nullptr;
      return host.app->subscribe(msg, window ? window : "main");
    }
    handle_page(host, msg, path);
  } catch (const std::exception& e) {
    soup_server_message_set_status(msg, 500, nullptr);
    std::fprintf(stderr, "request %s failed: %s\n", path, e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  startup::prepare_process();
  auto options = parse_options(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: vellorand-devhost [--port N] [--data-dir DIR] [--updater-settings FILE]\n");
    return 2;
  }
  std::optional<plugins::UpdaterSettings> updater;
  if (options->updater_settings) {
    updater = read_updater_settings(*options->updater_settings);
    if (!updater) {
      std::fprintf(stderr, "the updater settings %s could not be read\n", options->updater_settings->c_str());
      return 2;
    }
  }
  DevHost host;
  host.table =
      startup::build_on_context_thread<const assets::EmbeddedAssets*>([]() -> Result<const assets::EmbeddedAssets*> {
        config::app_config();
        return &assets::EmbeddedAssets::linked();
      });
  const auto& config = config::app_config();
  std::optional<std::filesystem::path> data_dir;
  if (options->data_dir) data_dir = *options->data_dir;
  host.app = std::make_unique<host::DevApp>(resolve_app_paths(config.identifier, data_dir));
  host.loop = g_main_loop_new(nullptr, FALSE);

  host::GRef<SoupServer> server(soup_server_new("server-header", "vellorand-devhost", nullptr));
  GError* error = nullptr;
  // Loopback only: 127.0.0.1.
  host::GRef<GInetAddress> loopback(g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4));
  host::GRef<GSocketAddress> address(g_inet_socket_address_new(loopback.get(), options->port));
  if (!soup_server_listen(server.get(), address.get(), static_cast<SoupServerListenOptions>(0), &error)) {
    host::GErrorPtr failure(error);
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%u: %s\n", options->port, failure->message);
    return 1;
  }
  GSList* uris = soup_server_get_uris(server.get());
  int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : int(options->port);
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  host.origin = "http://127.0.0.1:" + std::to_string(port);

  host.core = std::make_unique<host::HostCore>(
      *host.app, [&host] { g_main_loop_quit(host.loop); }, host::WindowingPlugins{}, host.origin, updater);
  // Restarted, the test host keeps its folder and, when it can, its port.
  std::vector<std::string> again = {"--port", std::to_string(port)};
  if (options->data_dir) again.insert(again.end(), {"--data-dir", *options->data_dir});
  if (options->updater_settings) again.insert(again.end(), {"--updater-settings", *options->updater_settings});
  host.core->set_restart_arguments(std::move(again));
  soup_server_add_handler(server.get(), nullptr, handle_request, &host, nullptr);

  std::printf("listening on %s\n", host.origin.c_str());
  std::fflush(stdout);
  // A termination request ends the loop, so the exit hooks still run (children ended, stores saved).
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    g_unix_signal_add(
        signal,
        [](gpointer loop) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        host.loop);
  g_main_loop_run(host.loop);
  server.reset();
  return host.core->finish();
}
