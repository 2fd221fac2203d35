/*
 * Runs the test host as a child process and speaks plain HTTP/1.1 to it over loopback sockets. The
 * constructor spawns the host with port 0, reads its first output line through a pipe and takes
 * the port from it; the requests need that port. invoke builds on request, request on send_raw,
 * and send_raw on http_request, which opens a fresh connection, sends the text and parses the
 * answer. Setup and send failures throw, while an answer without a complete head comes back with
 * status 0. The process id is shared by the /proc readers, wait_exit and the destructor.
 */
#include "tests/native/core/devhost_client.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

// Handed to posix_spawn, so the host runs with the test's own environment.
extern char** environ;

namespace vellorand::testing_support {
namespace {

// The caller owns the returned descriptor and must close it. If socket() fails, connect fails on
// the descriptor -1, so that case ends in the same exception.
int connect_loopback(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(uint16_t(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    throw std::runtime_error("cannot connect to the test host");
  }
  return fd;
}

// send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection closed by
// the host into an exception here, where SIGPIPE would end the test process.
void send_all(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) throw std::runtime_error("send failed");
    sent += size_t(n);
  }
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), ::tolower);
  return s;
}

// For "3\r\nabc\r\n0\r\n\r\n", eol is 1 and the size is 3, so "abc" is copied from index 3 and pos
// moves to 1+2+3+2 = 8, where size 0 ends the loop. A body cut short yields what was decoded up to
// there.
std::string decode_chunked(const std::string& body) {
  std::string out;
  size_t pos = 0;
  while (pos < body.size()) {
    size_t eol = body.find("\r\n", pos);
    if (eol == std::string::npos) break;
    size_t size = std::stoul(body.substr(pos, eol - pos), nullptr, 16);
    if (size == 0) break;
    out += body.substr(eol + 2, size);
    pos = eol + 2 + size + 2;
  }
  return out;
}

}  // namespace

// timeout_ms limits each wait for more data and starts anew after every read. Reads take whole
// blocks, so the result can run past the needle; on a timeout, error or close it is returned
// without the needle.
std::string read_until(int fd, const std::string& needle, int timeout_ms) {
  std::string data;
  pollfd p{fd, POLLIN, 0};
  while (data.find(needle) == std::string::npos) {
    if (poll(&p, 1, timeout_ms) <= 0) break;
    char buf[65536];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    data.append(buf, size_t(n));
  }
  return data;
}

DevHost::DevHost(const std::filesystem::path& data_dir) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 doesn't carry close-on-exec, so the host keeps the pipe as its stdout
  // only, and both original descriptors close at exec.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::string exe = VELLORAND_DEVHOST, dir = data_dir.string();
  char* argv[] = {
      exe.data(), const_cast<char*>("--port"), const_cast<char*>("0"), const_cast<char*>("--data-dir"), dir.data(),
      nullptr};
  int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a host that dies before printing gives end of file at once
  // instead of a 20 second wait.
  close(out[1]);
  if (spawned != 0) throw std::runtime_error("cannot start the test host");
  first_line_ = read_until(out[0], "\n", 20000);
  close(out[0]);
  first_line_ = first_line_.substr(0, first_line_.find('\n'));
  auto colon = first_line_.rfind(':');
  if (first_line_.rfind("listening on http://127.0.0.1:", 0) != 0 || colon == std::string::npos)
    throw std::runtime_error("unexpected first line: " + first_line_);
  port_ = std::stoi(first_line_.substr(colon + 1));
}

// The colon in the prefix makes the whole field name match. From a line such as "VmHWM:    5120
// kB", stol skips the blanks and stops at the unit, giving 5120.
long DevHost::memory_kb(const char* field) const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line, prefix = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  return -1;
}

int DevHost::wait_exit(int timeout_ms) {
  for (int waited = 0; waited <= timeout_ms; waited += 10) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // A reaped pid may be given to another process, so it is forgotten here and the destructor
      // sends no signal to it.
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // poll without descriptors is a plain 10 ms sleep.
    poll(nullptr, 0, 10);
  }
  return -1;
}

DevHost::~DevHost() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Waits without a limit, so the host has ended before anything declared ahead of it, such as
    // its data directory, is destroyed.
    waitpid(pid_, nullptr, 0);
  }
}

HttpResponse DevHost::request(const std::string& method, const std::string& target,
                              const std::map<std::string, std::string>& headers, const std::string& body) const {
  std::string req = method + " " + target + " HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  for (const auto& [name, value] : headers) req += name + ": " + value + "\r\n";
  return send_raw(req + "\r\n" + body);
}

HttpResponse DevHost::send_raw(const std::string& head_and_body) const { return http_request(port_, head_and_body); }

int DevHost::descriptor_count() const { return testing_support::descriptor_count(std::to_string(pid_)); }

// For "self" the count includes the descriptor that the directory iterator itself holds while it
// runs.
int descriptor_count(const std::string& pid) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/" + pid + "/fd")) ++count;
  return count;
}

HttpResponse http_request(int port, const std::string& head_and_body, bool keep_alive) {
  int fd = connect_loopback(port);
  // The request line first, then the connection headers every request carries.
  size_t line_end = head_and_body.find("\r\n");
  // The text must contain the \r\n that ends its request line, as the extra headers are inserted
  // right after it.
  std::string req = head_and_body.substr(0, line_end + 2) + "Host: 127.0.0.1:" + std::to_string(port) + "\r\n" +
                    (keep_alive ? "" : "Connection: close\r\n") + head_and_body.substr(line_end + 2);
  send_all(fd, req);
  std::string raw = read_until(fd, "\r\n\r\n", 20000);
  HttpResponse response;
  size_t head_end = raw.find("\r\n\r\n");
  if (head_end == std::string::npos) {
    close(fd);
    return response;
  }
  std::string head = raw.substr(0, head_end);
  // In "HTTP/1.1 200 OK" the status code takes the three characters from index 9.
  response.status = std::stoi(head.substr(9, 3));
  size_t pos = head.find("\r\n");
  // pos stands on the \r\n before each header line, so the status line is passed over. When a name
  // is repeated, the last value wins.
  while (pos != std::string::npos && pos < head.size()) {
    size_t next = head.find("\r\n", pos + 2);
    std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      response.headers[lower(line.substr(0, colon))] = value;
    }
    pos = next;
  }
  response.body = raw.substr(head_end + 4);
  // These answers carry no body even when they state a Content-Length, so waiting for one would
  // only run into the timeout.
  bool head_only = head_and_body.rfind("HEAD ", 0) == 0 || response.status == 204 || response.status == 304;
  if (response.headers.contains("content-length")) {
    size_t length = head_only ? 0 : std::stoul(response.headers["content-length"]);
    pollfd p{fd, POLLIN, 0};
    while (response.body.size() < length && poll(&p, 1, 20000) > 0) {
      char buf[65536];
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      response.body.append(buf, size_t(n));
    }
  } else if (!head_only) {
    // The needle isn't expected in an answer, so this reads until the server closes or stays
    // silent for 20 seconds.
    response.body += read_until(fd, "\x01never\x02", 20000);
  }
  close(fd);
  if (lower(response.headers["transfer-encoding"]) == "chunked") response.body = decode_chunked(response.body);
  return response;
}

HttpResponse DevHost::invoke(const std::string& encoded_command, const std::string& json_body,
                             const std::map<std::string, std::string>& headers) const {
  auto all = headers;
  // emplace doesn't replace an existing entry, so a Content-Type given by the caller wins.
  all.emplace("Content-Type", "application/json");
  return request("POST", "/ipc/" + encoded_command, all, json_body);
}

int DevHost::open_events(const std::string& window) const {
  int fd = connect_loopback(port_);
  send_all(fd, "GET /events?window=" + window + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  // Waiting for the greeting means the stream is open before the test emits anything. The caller
  // must close the returned descriptor.
  read_until(fd, ": connected", 20000);
  return fd;
}

}  // namespace vellorand::testing_support
