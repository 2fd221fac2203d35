/*
 * Picks the Wayland or the X11 platform from the session's environment on each call; the restore
 * token file is passed on to the Wayland one only.
 */
#include "src/screen_record/capture_platform.hpp"

#include <cstdlib>
#include <string_view>

namespace vellorand::screen_record {

bool is_wayland_session(const char* session_type, const char* wayland_display) {
  const std::string_view type = session_type ? session_type : "";
  if (type == "wayland") return true;
  if (type == "x11") return false;
  // Any other type, or none, leaves it to WAYLAND_DISPLAY; unset and empty both mean X11.
  return wayland_display && *wayland_display;
}

std::shared_ptr<CapturePlatform> session_capture_platform(const std::filesystem::path& restore_token_file) {
  if (is_wayland_session(std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY")))
    return wayland_capture_platform(restore_token_file);
  return x11_capture_platform();
}

}  // namespace vellorand::screen_record
