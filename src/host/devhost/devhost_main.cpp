// The test host: the embedded web application and the native commands and plugins over loopback HTTP.
//   vellorand-devhost [--port N] [--data-dir DIR] [--updater-settings FILE]
// FILE (tests of the updater only) is JSON: {"endpoint" (a template like the configuration's), "pubkey",
// "currentVersion", "installRoot", "caFile"};
// it points the updater at a local server whose certificate only this host trusts.
#include "configuration/app_config.hpp"
#include "src/host/closed_connections.hpp"
#include "src/host/soup_assets.hpp"
#include "src/host/devhost/dev_app.hpp"
#include "src/lib/gbytes.hpp"
#include "src/lib/glib_ptr.hpp"
#include "src/host/host_core.hpp"
#include "src/lib/assets/embedded_assets.hpp"
#include "src/lib/assets/page_server.hpp"
#include "src/lib/ipc/http_call.hpp"
#include "src/lib/paths.hpp"
#include "src/lib/startup/context_thread.hpp"
#include "src/lib/startup/process_setup.hpp"
#include "src/lib/texts.hpp"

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

// Port 0 asks the system for a free port; main reads the real one back after listening.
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
      // strtoul stops at the first character that is no digit, so "80x" leaves end on the x and is
      // refused. A negative number wraps to a huge value and fails the range test.
      if (*end != '\0' || port > 65535) return std::nullopt;
      options.port = static_cast<unsigned>(port);
    } else if (arg == "--data-dir" && i + 1 < argc) {
      options.data_dir = argv[++i];
    } else if (arg == "--updater-settings" && i + 1 < argc) {
      options.updater_settings = argv[++i];
    } else {
      // An unknown word ends here, and so does a known flag that comes last without its value.
      return std::nullopt;
    }
  }
  return options;
}

// Parsing runs with exceptions off, so a missing file or broken JSON gives a discarded value,
// which is no object and returns nullopt. Absent keys become empty strings. The version is read
// before the endpoint, because the endpoint's template is filled in with it.
std::optional<plugins::UpdaterSettings> read_updater_settings(const std::string& file) {
  std::ifstream in(file);
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  plugins::UpdaterSettings settings;
  settings.public_key = json.value("pubkey", "");
  settings.current_version = json.value("currentVersion", "");
  settings.endpoint = config::updater_endpoint(json.value("endpoint", ""), settings.current_version);
  settings.install_root = json.value("installRoot", "");
  // Set only when the key is there, so that otherwise ca_file keeps its default.
  if (json.contains("caFile")) settings.ca_file = json.value("caFile", "");
  return settings;
}

// What the request handlers share, passed to them as their user data. Members are destroyed in
// reverse order, so the core goes before the app it refers to.
struct DevHost {
  std::unique_ptr<host::DevApp> app;
  std::unique_ptr<host::HostCore> core;
  const assets::EmbeddedAssets* table = nullptr;
  std::string origin;
  GMainLoop* loop = nullptr;
};

// An absent header reads as an empty string, so callers cannot tell the two apart.
std::string header(SoupMessageHeaders* headers, const char* name) {
  const char* value = soup_message_headers_get_one(headers, name);
  return value ? value : "";
}

// Takes over the caller's reference to bytes: the body takes its own when they are appended, and
// this one is dropped at the end. A null type sets no content type, and null bytes leave the body
// empty.
void answer_bytes(SoupServerMessage* msg, int status, const char* type, GBytes* bytes) {
  soup_server_message_set_status(msg, status, nullptr);
  if (type) soup_message_headers_set_content_type(soup_server_message_get_response_headers(msg), type, nullptr);
  SoupMessageBody* body = soup_server_message_get_response_body(msg);
  if (bytes && g_bytes_get_size(bytes) > 0) soup_message_body_append_bytes(body, bytes);
  if (bytes) g_bytes_unref(bytes);
}

// A call's body as it arrives, kept only up to the limit of its type; the rest is counted and dropped.
struct IpcBody {
  std::string bytes;
  std::size_t limit = 0;
  bool too_large = false;
};

// The key under which admit_ipc attaches the body to its message, and under which the chunk
// handler and handle_ipc find it again.
constexpr const char* kIpcBodyKey = "vellorand-ipc-body";

std::string origin_of(DevHost& host, SoupMessageHeaders* request_headers) {
  // A page the host serves sends its own origin, or none for same-origin calls from tools.
  std::string origin = header(request_headers, "Origin");
  // A foreign origin is passed on unchanged, for the dispatcher's origin check to compare with the
  // host's own.
  return origin.empty() ? host.origin : origin;
}

void answer_ipc(SoupServerMessage* msg, const ipc::HttpAnswer& answer) {
  // g_bytes_new copies the text, so the answer may go away before libsoup has sent it.
  GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
  answer_bytes(msg, answer.status, answer.content_type.c_str(), bytes);
}

// A refusal sent before the body is read: the server hands over the connection, which is answered
// and closed, so a body the call announced is never waited for, let alone held.
void refuse_before_body(SoupServerMessage* msg, const ipc::HttpAnswer& answer) {
  GIOStream* stream = soup_server_message_steal_connection(msg);
  // Without a connection to take over, the refusal goes out as an ordinary libsoup answer.
  if (!stream) return answer_ipc(msg, answer);
  // Once the connection is taken, libsoup writes nothing on it, so the status line and headers are
  // put together by hand. Content-Length counts the bytes of the body, and Connection: close tells
  // the client not to send another request here.
  std::string text =
      "HTTP/1.1 " + std::to_string(answer.status) + " Bad Request\r\nContent-Type: " + answer.content_type +
      "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body;
  g_output_stream_write_all(g_io_stream_get_output_stream(stream), text.data(), text.size(), nullptr, nullptr, nullptr);
  g_io_stream_close(stream, nullptr, nullptr);
  // Taking the connection also passed its reference to this function.
  g_object_unref(stream);
}

// Runs once the headers have arrived: a call that cannot run, or whose body is over the limit, is
// answered before its body is read, and an admitted body is collected without growing past the limit.
void admit_ipc(DevHost& host, SoupServerMessage* msg, std::string_view encoded_command) {
  // Each refusal in this function returns before the collector is attached, so only an admitted
  // call carries an IpcBody.
  if (std::strcmp(soup_server_message_get_method(msg), "POST") != 0)
    return refuse_before_body(msg, ipc::http_refusal("IPC calls must use POST"));
  SoupMessageHeaders* request_headers = soup_server_message_get_request_headers(msg);
  auto command = ipc::command_of(encoded_command);
  if (!command)
    return refuse_before_body(msg, ipc::http_refusal(texts::command_not_found(std::string(encoded_command))));
  auto admitted = host.core->dispatcher().admit(
      *command, ipc::calling_window(header(request_headers, ipc::kWindowHeader)), origin_of(host, request_headers));
  if (!admitted) return refuse_before_body(msg, ipc::http_refusal(admitted.error().text));
  auto body = std::make_unique<IpcBody>();
  body->limit = ipc::body_limit(header(request_headers, "Content-Type"));
  // Only a Content-Length tells the size in advance. A chunked request passes this test and is
  // measured by the chunk handler as it arrives.
  if (soup_message_headers_get_encoding(request_headers) == SOUP_ENCODING_CONTENT_LENGTH &&
      std::size_t(soup_message_headers_get_content_length(request_headers)) > body->limit)
    return refuse_before_body(msg, ipc::http_refusal(texts::body_too_large(*command, body->limit)));
  // libsoup would otherwise keep its own copy of the whole body, whatever the limit.
  soup_message_body_set_accumulate(soup_server_message_get_request_body(msg), FALSE);
  g_signal_connect(msg, "got-chunk", G_CALLBACK(+[](SoupServerMessage* m, GBytes* chunk, gpointer) {
                     auto* body = static_cast<IpcBody*>(g_object_get_data(G_OBJECT(m), kIpcBodyKey));
                     gsize size = 0;
                     const char* data = static_cast<const char*>(g_bytes_get_data(chunk, &size));
                     if (!body || body->too_large) return;
                     // With a limit of 100 and 90 bytes held, a chunk of 10 still fits, while one
                     // of 20 makes 110 and marks the body too large. From then on every chunk is
                     // ignored.
                     if (body->bytes.size() + size > body->limit) {
                       body->too_large = true;
                       // Swapping with an empty temporary releases the memory at once, where
                       // clear() could keep the capacity.
                       std::string().swap(body->bytes);
                       return;
                     }
                     body->bytes.append(data, size);
                   }),
                   nullptr);
  // The message now owns the body and deletes it when it is itself finalized. Attaching after the
  // signal is connected loses nothing, since no chunk is delivered before this function returns to
  // the main loop.
  g_object_set_data_full(G_OBJECT(msg), kIpcBodyKey, body.release(),
                         [](gpointer p) { delete static_cast<IpcBody*>(p); });
}

// Runs after the body has been read. It joins the collected bytes and the headers into one call,
// and either refuses it at once or dispatches it and answers from the callback.
void handle_ipc(DevHost& host, SoupServerMessage* msg, std::string_view encoded_command) {
  SoupMessageHeaders* request_headers = soup_server_message_get_request_headers(msg);
  auto* body = static_cast<IpcBody*>(g_object_get_data(G_OBJECT(msg), kIpcBodyKey));
  ipc::HttpCall call;
  call.encoded_command = encoded_command;
  call.window = header(request_headers, ipc::kWindowHeader);
  call.origin = origin_of(host, request_headers);
  call.content_type = header(request_headers, "Content-Type");
  // An overflow found while reading could not be refused up front, so it is answered here, in the
  // same words as admit_ipc uses.
  if (body && body->too_large) {
    auto command = ipc::command_of(encoded_command);
    return answer_ipc(msg, ipc::http_refusal(texts::body_too_large(command.value_or(""), body->limit)));
  }
  if (body) call.body = std::move(body->bytes);
  if (const char* args = soup_message_headers_get_one(request_headers, ipc::kInvokeArgsHeader)) call.invoke_args = args;
  auto invocation = ipc::invocation_from_http(std::move(call));
  if (!invocation) return answer_ipc(msg, ipc::http_refusal(invocation.error().text));
  // The answer may come later, from a lane: the message waits, paused, and holds a reference.
  soup_server_message_pause(msg);
  // Paused and referenced before dispatch, so the callback's unpause and unref are balanced even
  // if it runs before dispatch returns.
  g_object_ref(msg);
  host.core->dispatch(std::move(invocation.value()), [msg](ipc::Reply reply) {
    answer_ipc(msg, ipc::http_answer(reply));
    soup_server_message_unpause(msg);
    g_object_unref(msg);
  });
}

void handle_asset(DevHost& host, SoupServerMessage* msg, std::string_view encoded_path) {
  // Pages of the test host's own origin: no CORS, and one range cut as the asset scheme cuts it.
  host::answer_asset_message(msg, encoded_path, {host.core->asset_scope(), "", "", assets::kMaxRangeBytes});
}

void handle_page(DevHost& host, SoupServerMessage* msg, const char* path) {
  auto page = assets::serve_page(*host.table, path);
  // A page that is not served gets its status alone, with no body or content type.
  if (page.status != 200) return answer_bytes(msg, page.status, nullptr, nullptr);
  soup_message_headers_replace(soup_server_message_get_response_headers(msg), "Access-Control-Allow-Origin",
                               host.origin.c_str());
  answer_bytes(msg, 200, page.content_type.c_str(), bytes_of(page.body));
}

// The early handler, called when the headers are in and the body is not. It is noexcept because
// its caller is C code, which an exception must not cross, so failures are caught and logged
// inside.
void handle_headers(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer data) noexcept {
  auto& host = *static_cast<DevHost*>(data);
  try {
    std::string_view p = path;
    if (p.starts_with("/ipc/")) return admit_ipc(host, msg, p.substr(5));
    // Nothing else reads a request body: whatever one carries is dropped as it arrives.
    soup_message_body_set_accumulate(soup_server_message_get_request_body(msg), FALSE);
  } catch (const std::exception& e) {
    // With a status already set, libsoup skips handle_request and sends this answer.
    soup_server_message_set_status(msg, 500, nullptr);
    std::fprintf(stderr, "request %s failed: %s\n", path, e.what());
  }
}

void handle_request(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable* query, gpointer data) noexcept {
  auto& host = *static_cast<DevHost*>(data);
  try {
    std::string_view p = path;
    // The prefix is cut off by its length: "/ipc/greet" leaves "greet". Paths that match none of
    // the prefixes or "/events" are looked up as pages.
    if (p.starts_with("/ipc/")) return handle_ipc(host, msg, p.substr(5));
    if (p.starts_with("/asset/")) return handle_asset(host, msg, p.substr(7));
    if (p == "/events") {
      // The query table is null when the address has no query; the stream then belongs to the
      // window "main".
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

// Exits with 2 for bad arguments or settings and 1 when the port cannot be had; otherwise finish()
// decides the status.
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

  GRef<SoupServer> server(soup_server_new("server-header", "vellorand-devhost", nullptr));
  GError* error = nullptr;
  // Loopback only: 127.0.0.1.
  GRef<GInetAddress> loopback(g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4));
  GRef<GSocketAddress> address(g_inet_socket_address_new(loopback.get(), options->port));
  // Listening comes first because the origin needs the final port. Clients that connect before the
  // handlers are added simply wait, as connections are accepted only once the loop runs.
  if (!soup_server_listen(server.get(), address.get(), static_cast<SoupServerListenOptions>(0), &error)) {
    GErrorPtr failure(error);
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%u: %s\n", options->port, failure->message);
    return 1;
  }
  GSList* uris = soup_server_get_uris(server.get());
  int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : int(options->port);
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  host.origin = "http://127.0.0.1:" + std::to_string(port);

  // The core copies the origin for its check, so the origin must be final here. An empty updater
  // selects the default settings.
  host.core = std::make_unique<host::HostCore>(
      *host.app, [&host] { g_main_loop_quit(host.loop); }, host::WindowingPlugins{}, host.origin, updater);
  // Restarted, the test host keeps its folder and, when it can, its port.
  std::vector<std::string> again = {"--port", std::to_string(port)};
  // Started with --port 0 and --data-dir /tmp/t, and given port 41873, the host restarts with
  // --port 41873 --data-dir /tmp/t.
  if (options->data_dir) again.insert(again.end(), {"--data-dir", *options->data_dir});
  if (options->updater_settings) again.insert(again.end(), {"--updater-settings", *options->updater_settings});
  host.core->set_restart_arguments(std::move(again));
  // The null path matches every request. Each one passes handle_headers before its body is read
  // and handle_request after.
  soup_server_add_early_handler(server.get(), nullptr, handle_headers, &host, nullptr);
  soup_server_add_handler(server.get(), nullptr, handle_request, &host, nullptr);
  host::close_connections_clients_closed(server.get());

  std::printf("listening on %s\n", host.origin.c_str());
  // Output to a pipe is buffered in full, so without the flush a program waiting for this line
  // would not see it.
  std::fflush(stdout);
  // A termination request ends the loop, so the exit hooks still run (children ended, stores saved).
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    g_unix_signal_add(
        signal,
        [](gpointer loop) -> gboolean {
          // GLib calls this from the main loop, not inside the signal handler, so quitting the
          // loop is allowed here.
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        host.loop);
  g_main_loop_run(host.loop);
  // Lets go of the port before finish() may replace this process with one that asks for the same
  // port.
  server.reset();
  return host.core->finish();
}
