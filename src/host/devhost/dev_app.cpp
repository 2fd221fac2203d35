/*
 * Turns application events into Server-Sent Event frames for the connected pages. An emit
 * serializes its payload on the calling thread and posts the text to the main loop, where
 * deliver() appends it to the matching streams. The stream list is touched on the main thread
 * alone, so it has no lock.
 */
#include "src/host/devhost/dev_app.hpp"

#include "src/host/main_loop.hpp"

#include <algorithm>
#include <optional>

namespace vellorand::host {

void DevApp::emit(const std::string& event, const nlohmann::ordered_json& payload) {
  // The replace handler swaps invalid UTF-8 for a substitute character instead of throwing. Indent
  // -1 keeps the JSON on one line, which the single data: line of a frame depends on.
  std::string json = payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  post_to_main([this, event, json] { deliver(nullptr, event, json); });
}

void DevApp::emit_to(const std::string& window, const std::string& event, const nlohmann::ordered_json& payload) {
  std::string json = payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  post_to_main([this, window, event, json] { deliver(&window, event, json); });
}

void DevApp::subscribe(SoupServerMessage* msg, const std::string& window) {
  soup_server_message_set_status(msg, 200, nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  soup_message_headers_set_content_type(headers, "text/event-stream", nullptr);
  soup_message_headers_replace(headers, "Cache-Control", "no-cache");
  soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
  SoupMessageBody* body = soup_server_message_get_response_body(msg);
  // Otherwise the body would keep every frame sent for as long as the page stays connected.
  soup_message_body_set_accumulate(body, FALSE);
  // A comment first, so the page sees the stream open before any event.
  static const char kHello[] = ": connected\n\n";
  soup_message_body_append(body, SOUP_MEMORY_STATIC, kHello, sizeof kHello - 1);
  streams_.push_back(Stream{msg, window});
  // The list holds a plain pointer without a reference, so the entry must go when the message
  // finishes.
  g_signal_connect(msg, "finished", G_CALLBACK(+[](SoupServerMessage* m, gpointer self) {
                     auto& streams = static_cast<DevApp*>(self)->streams_;
                     streams.erase(
                         std::remove_if(streams.begin(), streams.end(), [m](const Stream& s) { return s.msg == m; }),
                         streams.end());
                   }),
                   this);
}

void DevApp::deliver(const std::string* window, const std::string& event, const std::string& payload_json) {
  std::string frame = "event: " + event + "\ndata: " + payload_json + "\n\n";
  for (const auto& stream : streams_) {
    if (window && stream.window != *window) continue;
    SoupMessageBody* body = soup_server_message_get_response_body(stream.msg);
    soup_message_body_append(body, SOUP_MEMORY_COPY, frame.data(), frame.size());
    // libsoup stops writing once it runs out of chunks, and appending alone does not wake it.
    soup_server_message_unpause(stream.msg);
  }
}

}  // namespace vellorand::host
