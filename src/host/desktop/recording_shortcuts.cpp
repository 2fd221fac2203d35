/*
 * Grabs two key combinations on the X root window and turns their presses into callbacks. grab()
 * looks up the keycodes, grabs them and installs on_event as a filter; release() undoes this with
 * the stored keycodes. Both do nothing without an X display, and grabbed_ makes repeated calls
 * harmless.
 */
#include "src/host/desktop/recording_shortcuts.hpp"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace vellorand::host {
namespace {

constexpr unsigned kModifiers = ControlMask | ShiftMask;
// Caps Lock and Num Lock must not keep the shortcuts from working.
constexpr unsigned kIgnored[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

Display* x_display() {
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display) ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

void grab_key(Display* dpy, int keycode) {
  // Keycode 0 means that the layout lacks the key. To X it is AnyKey, so passing it on would grab
  // the whole keyboard.
  if (!keycode) return;
  // X matches modifiers exactly, so each lock combination needs its own grab.
  for (unsigned extra : kIgnored)
    XGrabKey(dpy, keycode, kModifiers | extra, DefaultRootWindow(dpy), False, GrabModeAsync, GrabModeAsync);
}

void ungrab_key(Display* dpy, int keycode) {
  if (!keycode) return;
  for (unsigned extra : kIgnored) XUngrabKey(dpy, keycode, kModifiers | extra, DefaultRootWindow(dpy));
}

}  // namespace

std::optional<bool> recording_runs_after(const std::string& command, bool ok) {
  // A failed start changes nothing, so it gives no value instead of false.
  if (command == "screen_record_start") return ok ? std::optional<bool>(true) : std::nullopt;
  if (command == "screen_record_stop" || command == "screen_record_cancel") return false;
  return std::nullopt;
}

void RecordingShortcuts::grab() {
  Display* dpy = x_display();
  if (grabbed_ || !dpy) return;
  stop_keycode_ = XKeysymToKeycode(dpy, XK_period);
  cancel_keycode_ = XKeysymToKeycode(dpy, XK_comma);
  if (!stop_keycode_ && !cancel_keycode_) return;
  GdkDisplay* display = gdk_display_get_default();
  // Another program may hold the same keys; the recording goes on without them then.
  gdk_x11_display_error_trap_push(display);
  grab_key(dpy, stop_keycode_);
  grab_key(dpy, cancel_keycode_);
  // X reports errors late; the sync brings them in while the trap is still set.
  XSync(dpy, False);
  gdk_x11_display_error_trap_pop_ignored(display);
  gdk_window_add_filter(nullptr, on_event, this);
  grabbed_ = true;
}

void RecordingShortcuts::release() {
  Display* dpy = x_display();
  if (!grabbed_ || !dpy) return;
  grabbed_ = false;
  gdk_window_remove_filter(nullptr, on_event, this);
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  ungrab_key(dpy, stop_keycode_);
  ungrab_key(dpy, cancel_keycode_);
  XSync(dpy, False);
  gdk_x11_display_error_trap_pop_ignored(display);
}

GdkFilterReturn RecordingShortcuts::on_event(GdkXEvent* xevent, GdkEvent*, gpointer self) noexcept {
  auto& shortcuts = *static_cast<RecordingShortcuts*>(self);
  const auto* event = static_cast<XEvent*>(xevent);
  // Extra bits such as Caps Lock pass this test.
  if (event->type != KeyPress || (event->xkey.state & kModifiers) != kModifiers) return GDK_FILTER_CONTINUE;
  const int keycode = int(event->xkey.keycode);
  // A missing key's 0 matches no event, as real keycodes start at 8.
  const std::function<void()>* action = keycode == shortcuts.stop_keycode_     ? &shortcuts.on_stop_
                                        : keycode == shortcuts.cancel_keycode_ ? &shortcuts.on_cancel_
                                                                               : nullptr;
  if (!action || !*action) return GDK_FILTER_CONTINUE;
  (*action)();
  return GDK_FILTER_REMOVE;
}

}  // namespace vellorand::host
