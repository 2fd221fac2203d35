#pragma once
// HTTPS requests of the updater, made with blocking calls on the updater's own thread.
#include "src/lib/result.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

typedef struct _GCancellable GCancellable;

namespace vellorand::updater {

struct HttpOptions {
  // Certificates to trust instead of the system's (test servers only; the app never sets it).
  std::optional<std::filesystem::path> ca_file;
  unsigned timeout_seconds = 30;
  GCancellable* cancel = nullptr;  // cancelling it ends a request in flight
};

struct HttpText {
  unsigned status = 0;
  std::string body;
};

// GET `url` and the whole answer body (at most 1 MiB). Only https addresses are fetched.
Result<HttpText> http_get_text(const std::string& url, const HttpOptions& options);

// GET `url` into `file`; `on_start` gets the announced length (0 when unknown), `on_chunk` each
// received byte count. A body shorter than announced, a cut connection or a non-200 status fail.
Result<void> http_download(const std::string& url, const std::filesystem::path& file, const HttpOptions& options,
                           const std::function<void(std::uint64_t)>& on_start,
                           const std::function<void(std::uint64_t)>& on_chunk);

}  // namespace vellorand::updater
