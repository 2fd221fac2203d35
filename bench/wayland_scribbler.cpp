// A full-screen Wayland window that paints eight random rectangles a frame (as the X11 benchmark's
// scribbler does on its screen), so that the recorder's Wayland benchmark has a busy monitor.
//   GDK_BACKEND=wayland wayland_scribbler
#include <gtk/gtk.h>

#include <random>

namespace {

struct Rect {
  double x, y, w, h, r, g, b;
};

std::mt19937 rng(7);
std::vector<Rect> painted;

gboolean draw(GtkWidget* widget, cairo_t* cr, gpointer) {
  const double width = gtk_widget_get_allocated_width(widget), height = gtk_widget_get_allocated_height(widget);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 8; ++i)
    painted.push_back({unit(rng) * width, unit(rng) * height, 40 + unit(rng) * 300, 40 + unit(rng) * 200, unit(rng),
                       unit(rng), unit(rng)});
  if (painted.size() > 400) painted.erase(painted.begin(), painted.begin() + 8);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
  cairo_paint(cr);
  for (const Rect& r : painted) {
    cairo_set_source_rgb(cr, r.r, r.g, r.b);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* area = gtk_drawing_area_new();
  gtk_container_add(GTK_CONTAINER(window), area);
  g_signal_connect(area, "draw", G_CALLBACK(draw), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  // A redraw every frame of the compositor's clock.
  gtk_widget_add_tick_callback(
      area,
      [](GtkWidget* w, GdkFrameClock*, gpointer) -> gboolean {
        gtk_widget_queue_draw(w);
        return G_SOURCE_CONTINUE;
      },
      nullptr, nullptr);
  gtk_window_fullscreen(GTK_WINDOW(window));
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
