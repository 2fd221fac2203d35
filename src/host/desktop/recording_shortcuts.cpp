#include "src/host/desktop/stop_shortcut.hpp"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace vellorand::host {
namespace {

constexpr unsigned kModifiers = ControlMask | ShiftMask;
// Caps Lock and Num Lock must not keep the shortcut from working.
constexpr unsigned kIgnored[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

Display* x_display() {
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display) ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

}  // namespace

void StopShortcut::follow(const std::string& command, bool ok) {
  if (command == "screen_record_start" && ok)
    grab();
  else if (command == "screen_record_stop" || command == "screen_record_cancel")
    release();
}

void StopShortcut::grab() {
  Display* dpy = x_display();
  if (grabbed_ || !dpy) return;
  keycode_ = XKeysymToKeycode(dpy, XK_period);
  if (!keycode_) return;
  GdkDisplay* display = gdk_display_get_default();
  Window root = DefaultRootWindow(dpy);
  // Another program may hold the same keys; the recording goes on without the shortcut then.
  gdk_x11_display_error_trap_push(display);
  for (unsigned extra : kIgnored)
    XGrabKey(dpy, keycode_, kModifiers | extra, root, False, GrabModeAsync, GrabModeAsync);
  XSync(dpy, False);
  gdk_x11_display_error_trap_pop_ignored(display);
  gdk_window_add_filter(nullptr, on_event, this);
  grabbed_ = true;
}

void StopShortcut::release() {
  Display* dpy = x_display();
  if (!grabbed_ || !dpy) return;
  grabbed_ = false;
  gdk_window_remove_filter(nullptr, on_event, this);
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  for (unsigned extra : kIgnored) XUngrabKey(dpy, keycode_, kModifiers | extra, DefaultRootWindow(dpy));
  XSync(dpy, False);
  gdk_x11_display_error_trap_pop_ignored(display);
}

GdkFilterReturn StopShortcut::on_event(GdkXEvent* xevent, GdkEvent*, gpointer self) noexcept {
  auto& shortcut = *static_cast<StopShortcut*>(self);
  const auto* event = static_cast<XEvent*>(xevent);
  if (event->type != KeyPress || int(event->xkey.keycode) != shortcut.keycode_) return GDK_FILTER_CONTINUE;
  if ((event->xkey.state & kModifiers) != kModifiers) return GDK_FILTER_CONTINUE;
  if (shortcut.on_press_) shortcut.on_press_();
  return GDK_FILTER_REMOVE;
}

}  // namespace vellorand::host
