#pragma once
// The desktop portal's ScreenCast interface over the session bus: how a Wayland application is
// allowed to read a monitor. The portal asks the user (or restores an earlier answer from a token)
// and hands over a PipeWire remote with the chosen monitor's stream.
#include "src/lib/result.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vellorand::screen_record::portal {

// Cursor modes of the interface (a bit mask in AvailableCursorModes).
constexpr uint32_t kCursorHidden = 1, kCursorEmbedded = 2, kCursorMetadata = 4;

struct Offer {
  uint32_t version = 0;
  uint32_t cursor_modes = 0;
};
// What the portal offers for monitors; empty when there is no portal or no ScreenCast on the bus.
std::optional<Offer> screencast_offer();

// One started screen cast: the PipeWire remote and the monitor's stream. Closing the session
// (the destructor) ends the stream.
class ScreenCast {
 public:
  virtual ~ScreenCast() = default;
  virtual int take_pipewire_fd() = 0;  // once; the caller owns it
  virtual uint32_t node_id() const = 0;
  // The monitor's place in the compositor's logical space, when the portal says.
  virtual std::optional<std::pair<int32_t, int32_t>> position() const = 0;
  virtual std::optional<std::pair<int32_t, int32_t>> size() const = 0;
  virtual bool cursor_as_metadata() const = 0;
};

// Asks for one monitor. `restore_token` (may be empty) skips the picker when the portal still
// honours it; `new_token` receives the token for next time where the portal gives one. The error
// text is the kind of failure: "PermissionNotGranted" when the user declined, "NotSupported" when
// the portal cannot cast a monitor.
Result<std::unique_ptr<ScreenCast>> start_screencast(const std::string& restore_token, std::string& new_token);

}  // namespace vellorand::screen_record::portal
