#include "src/host/desktop/window_options.hpp"

namespace vellorand::host {
namespace {

template <class T>
void take(const nlohmann::ordered_json& o, const char* key, T& out) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) out = it->template get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) out = it->template get<std::string>();
  } else {
    if (it->is_number()) out = it->template get<typename T::value_type>();
  }
}

void take_number(const nlohmann::ordered_json& o, const char* key, double& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_number()) out = it->get<double>();
}

}  // namespace

WindowOptions window_options_from_json(const nlohmann::ordered_json& o) {
  WindowOptions options;
  auto& w = options.window;
  w.title.clear();
  if (!o.is_object()) return options;
  take(o, "label", w.label);
  take(o, "url", w.url);
  take(o, "title", w.title);
  take_number(o, "width", w.width);
  take_number(o, "height", w.height);
  take(o, "minWidth", w.min_width);
  take(o, "minHeight", w.min_height);
  take(o, "maxWidth", w.max_width);
  take(o, "maxHeight", w.max_height);
  take(o, "x", w.x);
  take(o, "y", w.y);
  take(o, "center", w.center);
  take(o, "resizable", w.resizable);
  take(o, "decorations", w.decorations);
  take(o, "transparent", w.transparent);
  take(o, "alwaysOnTop", w.always_on_top);
  take(o, "skipTaskbar", w.skip_taskbar);
  take(o, "visible", w.visible);
  take(o, "focus", w.focus);
  take(o, "shadow", w.shadow);
  take(o, "fullscreen", w.fullscreen);
  take(o, "maximized", w.maximized);
  take(o, "visibleOnAllWorkspaces", w.visible_on_all_workspaces);
  take(o, "ignoreCursorEvents", options.ignore_cursor_events);
  return options;
}

}  // namespace vellorand::host
