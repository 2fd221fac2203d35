/*
 * Turns the "options" object of a page's call into a WindowOptions, starting from the defaults and
 * overwriting what the page sent. Fields are grouped by type, one loop for each, and the first
 * value that cannot be read ends the work with its error, so no half-filled options get out.
 */
#include "src/host/desktop/window_options.hpp"

#include <utility>

namespace vellorand::host {

Result<WindowOptions> window_options_from_args(const ipc::Args& args) {
  auto o = args.object("options");
  if (!o) return o.error();
  WindowOptions options;
  auto& w = options.window;
  // Cleared so that a page that sends no title gets an empty one instead of the configuration's
  // default.
  w.title.clear();
  // The first pair fixes the element type for the whole list, so a new field must join the loop
  // whose fields share its type.
  for (auto [key, field] : {std::pair{"label", &w.label}, {"url", &w.url}, {"title", &w.title}}) {
    auto value = o->optional_string(key);
    if (!value) return value.error();
    if (*value) *field = std::move(**value);
  }
  for (auto [key, field] : {std::pair{"width", &w.width}, {"height", &w.height}}) {
    auto value = o->optional_number(key);
    if (!value) return value.error();
    *field = value->value_or(*field);
  }
  // Assigned only when a number was sent, so an absent limit or position keeps its default.
  for (auto [key, field] : {std::pair{"minWidth", &w.min_width},
                            {"minHeight", &w.min_height},
                            {"maxWidth", &w.max_width},
                            {"maxHeight", &w.max_height},
                            {"x", &w.x},
                            {"y", &w.y}}) {
    auto value = o->optional_number(key);
    if (!value) return value.error();
    if (*value) *field = *value;
  }
  for (auto [key, field] : {std::pair{"center", &w.center},
                            {"resizable", &w.resizable},
                            {"decorations", &w.decorations},
                            {"transparent", &w.transparent},
                            {"alwaysOnTop", &w.always_on_top},
                            {"skipTaskbar", &w.skip_taskbar},
                            {"visible", &w.visible},
                            {"focus", &w.focus},
                            {"shadow", &w.shadow},
                            {"fullscreen", &w.fullscreen},
                            {"maximized", &w.maximized},
                            {"visibleOnAllWorkspaces", &w.visible_on_all_workspaces},
                            {"ignoreCursorEvents", &options.ignore_cursor_events}}) {
    // The field's present value goes in as the fallback, so the result can be stored either way.
    auto value = o->flag(key, *field);
    if (!value) return value.error();
    *field = *value;
  }
  return options;
}

}  // namespace vellorand::host
