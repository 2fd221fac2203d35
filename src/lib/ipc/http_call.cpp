#include "src/lib/ipc/http_call.hpp"

#include "src/lib/texts.hpp"
#include "src/lib/url.hpp"

namespace vellorand::ipc {
namespace {

Result<Json> parse_json(std::string_view text, bool from_header) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Json::object();
  try {
    return Json::parse(text);
  } catch (const std::exception& e) {
    return err(from_header ? texts::invalid_invoke_args_header(e.what()) : texts::invalid_json_body(e.what()));
  }
}

}  // namespace

Result<Invocation> invocation_from_http(HttpCall call) {
  Invocation inv;
  auto command = percent_decode(call.encoded_command);
  if (!command || command->empty()) return err(texts::command_not_found(std::string(call.encoded_command)));
  inv.command = std::move(*command);
  inv.window = call.window.empty() ? "main" : std::move(call.window);
  inv.origin = std::move(call.origin);

  std::string_view type = call.content_type;
  type = type.substr(0, type.find(';'));
  if (type == "application/octet-stream") {
    inv.payload = Bytes{std::move(call.body)};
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
  if (const auto* bytes = std::get_if<Bytes>(&reply.body)) {
    answer.content_type = "application/octet-stream";
    answer.body = bytes->data;
  } else {
    answer.content_type = "application/json";
    answer.body = std::get<Json>(reply.body).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  return answer;
}

HttpAnswer http_refusal(const std::string& text) { return http_answer(Reply::rejected(text)); }

}  // namespace vellorand::ipc
