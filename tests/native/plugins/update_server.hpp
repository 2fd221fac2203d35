/*
 * Serves canned answers by path over TLS on the loopback address. The constructor makes the
 * certificate, starts the thread and returns once the port is known, so a test can use the url at
 * once. From then on requests are handled on that thread while the test changes the answers from
 * its own, with a mutex around the shared table. The destructor stops the loop from inside and
 * joins the thread before releasing what it used.
 */
#pragma once
// A local HTTPS server for the updater's tests: a self-signed certificate made with openssl that only
// the updater under test is told to trust, and answers the test sets per path. It runs its own main
// loop on a thread of its own.
#include <libsoup/soup.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace vellorand::testing {

class UpdateServer {
 public:
  struct Answer {
    Answer(unsigned status, std::string body = {}, std::string location = {})
        : status(status), body(std::move(body)), location(std::move(location)) {}
    unsigned status;
    std::string body;
    std::string location;  // for redirects
  };

  // The folder must already exist, since openssl writes both files into it. The certificate names
  // the IP address as a subject alternative name because clients connect by address and check it
  // against that entry.
  explicit UpdateServer(const std::filesystem::path& dir) : ca_file(dir / "cert.pem") {
    const std::string key = (dir / "key.pem").string();
    std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -keyout '" + key +
        "' -out '" + ca_file.string() + "' -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
    GError* error = nullptr;
    GTlsCertificate* certificate = g_tls_certificate_new_from_files(ca_file.c_str(), key.c_str(), &error);
    if (!certificate) throw std::runtime_error(error->message);
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, false);
    std::promise<void> listening;
    thread_ = std::thread([this, certificate, &listening] {
      // Has to come before the server starts listening: libsoup attaches its sources to the
      // thread's default context, and this loop runs no other.
      g_main_context_push_thread_default(context_);
      server_ = soup_server_new("tls-certificate", certificate, nullptr);
      soup_server_add_handler(server_, nullptr, &UpdateServer::handle, this, nullptr);
      // Port 0 lets the system pick a free port, which is why the address is read back from the
      // server afterwards.
      soup_server_listen_local(
          server_, 0, static_cast<SoupServerListenOptions>(SOUP_SERVER_LISTEN_HTTPS | SOUP_SERVER_LISTEN_IPV4_ONLY),
          nullptr);
      GSList* uris = soup_server_get_uris(server_);
      char* text = g_uri_to_string(static_cast<GUri*>(uris->data));
      url = text;
      // Callers append paths that begin with a slash, so a trailing one here would double it.
      if (url.ends_with("/")) url.pop_back();
      g_free(text);
      g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
      // Signalled after url is filled in, so the waiting constructor cannot return with it empty.
      listening.set_value();
      g_main_loop_run(loop_);
      soup_server_disconnect(server_);
      g_object_unref(server_);
      g_main_context_pop_thread_default(context_);
    });
    listening.get_future().wait();
    g_object_unref(certificate);
  }
  ~UpdateServer() {
    // The quit is queued on the context and run by the server's thread. If that thread has not
    // entered its loop yet, the request waits there and is not lost.
    g_main_context_invoke(
        context_,
        [](gpointer loop) {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_);
    // The thread uses the loop and the context to its end, so both are released after the join.
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  UpdateServer(const UpdateServer&) = delete;
  UpdateServer& operator=(const UpdateServer&) = delete;

  // Replaces an earlier answer for the same path; later requests get the new one.
  void set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    routes_.insert_or_assign(path, std::move(answer));
  }

  const std::filesystem::path ca_file;
  std::string url;  // https://127.0.0.1:<port>

 private:
  static void handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
    auto* server = static_cast<UpdateServer*>(self);
    Answer answer{404, "not found"};
    {
      // The answer is copied under the lock, so set() may replace the entry while the reply is
      // being built. A path with no entry keeps the 404.
      std::lock_guard lock(server->mutex_);
      if (auto it = server->routes_.find(path); it != server->routes_.end()) answer = it->second;
    }
    soup_server_message_set_status(message, answer.status, nullptr);
    if (!answer.location.empty())
      soup_message_headers_replace(soup_server_message_get_response_headers(message), "Location",
                                   answer.location.c_str());
    // The body is copied because the local answer is gone before libsoup has sent it.
    soup_server_message_set_response(message, "application/octet-stream", SOUP_MEMORY_COPY, answer.body.data(),
                                     answer.body.size());
  }

  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  SoupServer* server_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Answer> routes_;
};

}  // namespace vellorand::testing
