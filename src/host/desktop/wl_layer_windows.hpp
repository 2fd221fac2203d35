#pragma once
// Wayland gives an ordinary window no say in where it goes: the compositor places it. Where the
// compositor offers the layer-shell protocol, the helper windows that must stand at a given point
// above everything (the recording controls and overlay) go on its overlay layer instead, at that
// point of their monitor. Elsewhere (X11, or a compositor without it) these do nothing.
#include <gtk/gtk.h>

namespace vellorand::host {

// Before the window is realized. `x`, `y` in the desktop's logical points. False when the window
// stays an ordinary one.
bool place_on_overlay_layer(GtkWindow* window, int x, int y);

}  // namespace vellorand::host
