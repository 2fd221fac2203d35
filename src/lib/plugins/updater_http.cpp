/*
 * Fetches over HTTPS with blocking libsoup calls, either into a capped string or into a file. Both
 * ways open a session, send the request, and then pull the body in pieces through a callback that
 * stores each one and can stop the transfer by returning an error. The same cancellable goes to
 * the send and to every read, so cancelling it ends whichever call is waiting. Failures come back
 * as error results whose text says which stage went wrong.
 */
#include "src/lib/plugins/updater_http.hpp"

#include "src/lib/glib_ptr.hpp"

#include <libsoup/soup.h>

#include <fstream>
#include <memory>
#include <vector>

namespace vellorand::updater {
namespace {

template <class T>
using GPtr = GRef<T>;
using ErrorFree = FreeWith<g_error_free>;

std::string message_of(GError* error) { return error ? error->message : "unknown error"; }

// A session of its own per request: the blocking API may then be used from this thread.
Result<GPtr<SoupSession>> open_session(const std::string& url, const HttpOptions& options) {
  if (!url.starts_with("https://")) return err("update addresses must use HTTPS: " + url);
  GPtr<SoupSession> session(
      soup_session_new_with_options("timeout", options.timeout_seconds, "user-agent", "vellorand-updater", nullptr));
  if (options.ca_file) {
    GError* raw = nullptr;
    GTlsDatabase* database = g_tls_file_database_new(options.ca_file->c_str(), &raw);
    // `error` owns the GError and `raw` only points at it, so the text is copied into the message
    // before the scope frees it.
    std::unique_ptr<GError, ErrorFree> error(raw);
    if (!database) return err("the trusted certificates could not be read: " + message_of(raw));
    soup_session_set_tls_database(session.get(), database);
    // The session holds its own reference to the database, so the one created here is given up.
    g_object_unref(database);
  }
  return session;
}

struct Response {
  GPtr<SoupMessage> message;
  GPtr<GInputStream> body;
  unsigned status = 0;
};

// Returns once the headers are in, with the body still to be read. Any HTTP status counts as
// success here; the callers judge it.
Result<Response> send(SoupSession* session, const std::string& url, GCancellable* cancel) {
  GPtr<SoupMessage> message(soup_message_new("GET", url.c_str()));
  if (!message) return err("not a valid update address: " + url);
  GError* raw = nullptr;
  GPtr<GInputStream> body(soup_session_send(session, message.get(), cancel, &raw));
  std::unique_ptr<GError, ErrorFree> error(raw);
  if (!body) return err("could not reach the update server: " + message_of(raw));
  unsigned status = soup_message_get_status(message.get());
  return Response{std::move(message), std::move(body), status};
}

// Reads the body to its end, piece by piece; `cut` names the failure when the connection drops.
Result<void> read_body(GInputStream* body, GCancellable* cancel, const std::string& cut,
                       const std::function<Result<void>(const char*, std::size_t)>& take) {
  std::vector<char> chunk(1 << 16);
  for (;;) {
    GError* raw = nullptr;
    // A read may return fewer bytes than asked for; only 0 marks the end of the body, and a
    // negative count an error or a cancellation.
    gssize n = g_input_stream_read(body, chunk.data(), chunk.size(), cancel, &raw);
    std::unique_ptr<GError, ErrorFree> error(raw);
    if (n < 0) return err(cut + ": " + message_of(raw));
    if (n == 0) return {};
    if (auto taken = take(chunk.data(), static_cast<std::size_t>(n)); !taken) return taken;
  }
}

}  // namespace

Result<HttpText> http_get_text(const std::string& url, const HttpOptions& options) {
  auto session = open_session(url, options);
  if (!session) return session.error();
  auto response = send(session->get(), url, options.cancel);
  if (!response) return response.error();
  HttpText out{response->status, {}};
  auto read = read_body(response->body.get(), options.cancel, "the update server's answer was cut off",
                        [&out](const char* data, std::size_t n) -> Result<void> {
                          out.body.append(data, n);
                          // The size is tested after appending, so exactly 1048576 bytes pass and
                          // the string holds at most one 65536-byte piece more before the read
                          // stops.
                          if (out.body.size() > (1u << 20)) return err("the update server's answer is too large");
                          return {};
                        });
  if (!read) return read.error();
  return out;
}

// A failure can leave a partial file behind; removing it is up to the caller.
Result<void> http_download(const std::string& url, const std::filesystem::path& file, const HttpOptions& options,
                           const std::function<void(std::uint64_t)>& on_start,
                           const std::function<void(std::uint64_t)>& on_chunk) {
  auto session = open_session(url, options);
  if (!session) return session.error();
  auto response = send(session->get(), url, options.cancel);
  if (!response) return response.error();
  if (response->status != 200)
    return err("the update package could not be downloaded: HTTP " + std::to_string(response->status));
  goffset announced =
      soup_message_headers_get_content_length(soup_message_get_response_headers(response->message.get()));
  on_start(announced > 0 ? static_cast<std::uint64_t>(announced) : 0);

  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return err("the update package could not be saved to " + file.string());
  std::uint64_t received = 0;
  auto read = read_body(response->body.get(), options.cancel, "the update download was interrupted",
                        [&](const char* data, std::size_t n) -> Result<void> {
                          out.write(data, static_cast<std::streamsize>(n));
                          if (!out) return err("the update package could not be saved to " + file.string());
                          received += n;
                          on_chunk(n);
                          return {};
                        });
  if (!read) return read.error();
  // Closing writes out what is still buffered, so a write error can first show here.
  out.close();
  if (!out) return err("the update package could not be saved to " + file.string());
  // With 1000 bytes announced and 600 received the download fails; without an announced length
  // this test is skipped.
  if (announced > 0 && received != static_cast<std::uint64_t>(announced))
    return err("the update download was interrupted: " + std::to_string(received) + " of " + std::to_string(announced) +
               " bytes arrived");
  return {};
}

}  // namespace vellorand::updater
