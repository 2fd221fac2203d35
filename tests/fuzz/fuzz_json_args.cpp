// A call's body as a page might send it: parsed with its limits, then read by the argument readers
// of the commands and plugins, and answered. None of it may crash or recurse unbounded.
#include "src/lib/ipc/http_call.hpp"
#include "src/lib/ipc/json_read.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace vellorand;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ipc::HttpCall http;
  http.encoded_command = "plugin%3Afs%7Cread_file";
  http.content_type = "application/json";
  http.body.assign(reinterpret_cast<const char*>(data), size);
  auto call = ipc::invocation_from_http(std::move(http));
  if (!call) return 0;

  const char* keys[] = {"path", "options", "args", "displayId", "fps", "rid", "value", "baseDir"};
  ipc::Args args(call.value());
  for (const char* key : keys) {
    (void)args.u32(key);
    (void)args.f32(key);
    (void)args.string(key);
    (void)args.optional_string(key);
    (void)args.integer(key);
    (void)args.flag(key, false);
    (void)args.strings(key);
    (void)args.value(key);
    if (auto nested = args.object(key)) (void)nested->strings("args");
  }
  (void)ipc::http_answer(ipc::Reply::value(call.value().args()));
  return 0;
}
