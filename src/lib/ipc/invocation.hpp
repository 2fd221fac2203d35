#pragma once
// One page call and its one answer, the same for the desktop app and the test host.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <variant>

namespace vellorand::ipc {

using Json = nlohmann::ordered_json;  // keeps keys in the order they were written

// Raw bytes carried by a call or an answer (file contents never travel as base64).
struct Bytes {
  std::string data;
};

struct Invocation {
  std::string command;  // "screen_record_start", or "plugin:fs|read_file" for plugin commands
  std::string window;   // label of the calling window ("main", "record-controls", …)
  std::string origin;   // origin of the calling page; only pages the app serves itself may call
  // JSON arguments, or raw bytes (application/octet-stream body).
  std::variant<Json, Bytes> payload = Json::object();
  // With a bytes payload: the other arguments (from the Vellorand-Invoke-Args header).
  Json header_args = Json::object();

  bool has_bytes() const { return std::holds_alternative<Bytes>(payload); }
  // The JSON arguments: the body for JSON calls, the header arguments for bytes calls.
  const Json& args() const { return has_bytes() ? header_args : std::get<Json>(payload); }
};

struct Reply {
  bool ok = true;
  std::variant<Json, Bytes> body = Json(nullptr);  // a rejection always holds a JSON string

  static Reply value(Json v) { return Reply{true, std::move(v)}; }
  static Reply bytes(std::string data) { return Reply{true, Bytes{std::move(data)}}; }
  static Reply rejected(std::string text) { return Reply{false, Json(std::move(text))}; }
};

}  // namespace vellorand::ipc
