#pragma once
// Starts the test host on a free port and talks HTTP/1.1 to it over loopback.
#include "tests/native/core/test_support.hpp"

#include <sys/types.h>

#include <map>
#include <string>

namespace vellorand::testing_support {

struct HttpResponse {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

class DevHost {
 public:
  explicit DevHost(const std::filesystem::path& data_dir);
  ~DevHost();
  int port() const { return port_; }
  const std::string& first_line() const { return first_line_; }

  // One request on its own connection.
  HttpResponse request(const std::string& method, const std::string& target,
                       const std::map<std::string, std::string>& headers = {}, const std::string& body = "") const;
  // A request written out in full (request line, headers, blank line, body); the connection headers are added.
  HttpResponse send_raw(const std::string& head_and_body) const;
  HttpResponse invoke(const std::string& encoded_command, const std::string& json_body,
                      const std::map<std::string, std::string>& headers = {}) const;
  // How many descriptors the host's process holds open.
  int descriptor_count() const;
  // A memory figure of the host's process in KiB ("VmRSS", "VmHWM" for the peak), -1 when unknown.
  long memory_kb(const char* field) const;
  // Waits for the host to end; its exit status, or -1 when it was killed or did not end in time.
  int wait_exit(int timeout_ms);
  // Opens the event stream of `window` and returns the socket once the stream has started.
  int open_events(const std::string& window) const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string first_line_;
};

// A request written out in full to a loopback server at `port`, on its own connection, which the
// client closes once the whole answer (by its Content-Length, or the server's close) has arrived.
// `keep_alive` leaves out "Connection: close", so the server keeps the connection for another request.
HttpResponse http_request(int port, const std::string& head_and_body, bool keep_alive = false);

// Descriptors open in process `pid` ("self" for this one).
int descriptor_count(const std::string& pid);

// Reads from `fd` until `needle` has arrived (or the peer closes); at most `timeout_ms`.
std::string read_until(int fd, const std::string& needle, int timeout_ms);

}  // namespace vellorand::testing_support
