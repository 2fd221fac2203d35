#pragma once
// Where a path written by a page really leads, for the scope checks of the fs plugin and the asset protocol.
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace vellorand {

// The longest path the host accepts from a page; the system refuses longer ones anyway.
inline constexpr std::size_t kMaxPathBytes = PATH_MAX - 1;

// The real location of an absolute path: every symlink along it followed (dangling ones too, since
// creating a file through one would create its target), the part that does not exist yet appended as
// it is, "." and ".." resolved. Empty when the links loop, the path is not absolute or too long.
// Linear in the length of the path apart from what the links add.
std::string real_location(std::string_view absolute);

}  // namespace vellorand
