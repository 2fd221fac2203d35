#pragma once
// Bytes of a response without copying: embedded data, an owned string, or a mapped file.
#include <memory>
#include <string>
#include <string_view>

namespace vellorand::assets {

struct Body {
  std::shared_ptr<const void> owner;  // keeps `bytes` alive; empty for data of the executable
  std::string_view bytes;

  static Body owned(std::string text) {
    auto holder = std::make_shared<const std::string>(std::move(text));
    return Body{holder, std::string_view(*holder)};
  }
  static Body borrowed(std::string_view static_bytes) { return Body{nullptr, static_bytes}; }
};

}  // namespace vellorand::assets
