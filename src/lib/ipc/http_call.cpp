/*
 * Translates between the HTTP form of a call and the Invocation and Reply the dispatcher works
 * with. invocation_from_http decodes the command, checks the body size and then takes the body as
 * raw bytes or as JSON, depending on the Content-Type. Arguments from the body and from the header
 * both go through parse_json, which screens the text before the parser sees it. http_answer makes
 * the way back, and http_refusal uses it for calls that got no further.
 */
#include "src/lib/ipc/http_call.hpp"

#include "src/lib/ipc/json_depth.hpp"
#include "src/lib/texts.hpp"
#include "src/lib/url.hpp"

namespace vellorand::ipc {
namespace {

bool is_bytes_type(std::string_view content_type) {
  // Parameters after the first semicolon are dropped; without one, find gives npos and substr
  // keeps the whole text.
  return content_type.substr(0, content_type.find(';')) == "application/octet-stream";
}

Result<Json> parse_json(std::string_view text, bool from_header) {
  // Empty or blank text is a call without arguments, not a syntax error.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Json::object();
  // Runs on the raw text, before any nested value has been built.
  if (!json_depth_within(text)) {
    std::string cause = texts::nested_too_deeply(kMaxJsonDepth);
    return err(from_header ? texts::invalid_invoke_args_header(cause) : texts::invalid_json_body(cause));
  }
  // The parser takes a NUL byte for the end of its input, so "{}\0junk" would pass as "{}"; a raw NUL is
  // never valid JSON (inside a text it must be escaped).
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    std::string cause = "unexpected NUL byte at offset " + std::to_string(nul);
    return err(from_header ? texts::invalid_invoke_args_header(cause) : texts::invalid_json_body(cause));
  }
  try {
    return Json::parse(text);
  } catch (const std::exception& e) {
    return err(from_header ? texts::invalid_invoke_args_header(e.what()) : texts::invalid_json_body(e.what()));
  }
}

}  // namespace

std::size_t body_limit(std::string_view content_type) {
  return is_bytes_type(content_type) ? kMaxBytesBodyBytes : kMaxJsonBodyBytes;
}

std::optional<std::string> command_of(std::string_view encoded_command) {
  auto command = percent_decode(encoded_command);
  if (!command || command->empty()) return std::nullopt;
  return command;
}

Result<Invocation> invocation_from_http(HttpCall call) {
  Invocation inv;
  auto command = command_of(call.encoded_command);
  if (!command) return err(texts::command_not_found(std::string(call.encoded_command)));
  // A body of exactly the limit passes. The command is moved out only after this check, because
  // the error text still needs it.
  if (call.body.size() > body_limit(call.content_type))
    return err(texts::body_too_large(*command, body_limit(call.content_type)));
  inv.command = std::move(*command);
  inv.window = calling_window(std::move(call.window));
  inv.origin = std::move(call.origin);

  if (is_bytes_type(call.content_type)) {
    inv.payload = Bytes{std::move(call.body)};
    // Without the header, header_args keeps its default, an empty object.
    if (call.invoke_args) {
      auto decoded = percent_decode(*call.invoke_args);
      if (!decoded) return err(texts::invalid_invoke_args_header("malformed percent-encoding"));
      auto args = parse_json(*decoded, true);
      if (!args) return args.error();
      inv.header_args = std::move(args.value());
    }
    return inv;
  }
  auto args = parse_json(call.body, false);
  if (!args) return args.error();
  inv.payload = std::move(args.value());
  return inv;
}

HttpAnswer http_answer(const Reply& reply) {
  HttpAnswer answer;
  answer.status = reply.ok ? 200 : 400;
  // The kind of body picks the content type; ok affects only the status.
  if (const auto* bytes = std::get_if<Bytes>(&reply.body)) {
    answer.content_type = "application/octet-stream";
    answer.body = bytes->data;
  } else {
    answer.content_type = "application/json";
    // By default dump throws on a string that is not valid UTF-8; `replace` writes U+FFFD for the
    // bad bytes instead, so the answer can still be sent.
    answer.body = std::get<Json>(reply.body).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  return answer;
}

HttpAnswer http_refusal(const std::string& text) { return http_answer(Reply::rejected(text)); }

}  // namespace vellorand::ipc
