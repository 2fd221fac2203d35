// Helper windows on a Wayland desktop: run inside tests/wayland/session.sh (sway offers the
// layer-shell protocol), the window must stand at the point it was given, checked on the screen.
#include "src/host/desktop/wl_layer_windows.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Rgb {
  int r, g, b;
};

Rgb screen_pixel(int x, int y) {
  std::string ppm;
  const std::string command = "grim -g '" + std::to_string(x) + "," + std::to_string(y) + " 1x1' -t ppm - 2>/dev/null";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) ppm.append(buffer, n);
    pclose(pipe);
  }
  if (ppm.size() < 3) return {-1, -1, -1};
  const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + ppm.size() - 3);
  return {p[0], p[1], p[2]};
}

bool is_red(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }

}  // namespace

TEST(WaylandHelperWindows, StandOnTheOverlayLayerAtTheirPoint) {
  gdk_set_allowed_backends("wayland");
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "run inside tests/wayland/session.sh";
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 120, 40);
  gtk_widget_set_size_request(window, 120, 40);
  g_signal_connect(window, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cr, gpointer) -> gboolean {
                     cairo_set_source_rgb(cr, 1, 0, 0);
                     cairo_paint(cr);
                     return TRUE;
                   }),
                   nullptr);
  ASSERT_TRUE(vellorand::host::place_on_overlay_layer(GTK_WINDOW(window), 400, 200));
  gtk_widget_show_all(window);

  // The compositor shows the window once it has been mapped and painted: wait for that frame.
  bool shown = false;
  for (int i = 0; i < 500 && !shown; ++i) {
    while (gtk_events_pending()) gtk_main_iteration();
    shown = is_red(screen_pixel(410, 210));
    if (!shown) g_usleep(10'000);
  }
  EXPECT_TRUE(shown) << "nothing red at the window's point";
  EXPECT_TRUE(is_red(screen_pixel(519, 239)));
  EXPECT_FALSE(is_red(screen_pixel(399, 199)));
  EXPECT_FALSE(is_red(screen_pixel(521, 241)));
  gtk_widget_destroy(window);
}
