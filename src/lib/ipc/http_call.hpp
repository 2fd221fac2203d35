#pragma once
// The IPC contract's wire form, shared by the desktop scheme and the test host:
// POST <base>/<encodeURIComponent(command)>, JSON body or raw bytes with the other arguments in
// the Vellorand-Invoke-Args header; 200 with JSON or bytes, or 400 with the error text as a JSON string.
#include "src/lib/ipc/invocation.hpp"
#include "src/lib/result.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vellorand::ipc {

inline constexpr const char* kWindowHeader = "Vellorand-Window";
inline constexpr const char* kInvokeArgsHeader = "Vellorand-Invoke-Args";

// The largest body a call may carry, refused before it is read: JSON arguments grow many times over
// when parsed; file contents larger than the bytes limit travel in pieces through a file handle or
// are copied on the host.
inline constexpr std::size_t kMaxJsonBodyBytes = std::size_t(4) << 20;
inline constexpr std::size_t kMaxBytesBodyBytes = std::size_t(64) << 20;

struct HttpCall {
  std::string_view encoded_command;  // the path segment after the base
  std::string window;
  std::string origin;
  std::string content_type;
  std::string body;
  std::optional<std::string> invoke_args;  // the header, still percent-encoded
};

struct HttpAnswer {
  int status = 200;
  std::string content_type;
  std::string body;
};

// The window a call comes from: the label it names, "main" when it names none.
inline std::string calling_window(std::string label) { return label.empty() ? "main" : label; }
// The body limit for a call's Content-Type.
std::size_t body_limit(std::string_view content_type);
// The command a call's path segment names; nothing when the segment is malformed.
std::optional<std::string> command_of(std::string_view encoded_command);

// The call as the dispatcher sees it; a malformed call is refused with its error text.
Result<Invocation> invocation_from_http(HttpCall call);
HttpAnswer http_answer(const Reply& reply);
HttpAnswer http_refusal(const std::string& text);

}  // namespace vellorand::ipc
