// The arguments header of a bytes call (`Vellorand-Invoke-Args`, percent-encoded JSON) as a page
// might send it: decoded and parsed with its limits, or refused with a text; encoding and decoding
// give back the same bytes.
#include "src/lib/ipc/http_call.hpp"
#include "src/lib/url.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vellorand;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string header(reinterpret_cast<const char*>(data), size);
  if (percent_decode(percent_encode_component(header)) != header) std::abort();

  ipc::HttpCall http;
  http.encoded_command = "plugin%3Afs%7Cwrite_file";
  http.content_type = "application/octet-stream";
  http.body = "bytes";
  http.invoke_args = header;
  auto call = ipc::invocation_from_http(std::move(http));
  auto decoded = percent_decode(header);
  if (!call) {
    if (call.error().text.empty()) std::abort();
    return 0;
  }
  // Accepted: the header decoded, and its arguments are what the call carries.
  if (!decoded) std::abort();
  (void)call.value().header_args.dump();
  return 0;
}
