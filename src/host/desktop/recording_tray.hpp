#pragma once
// While a recording runs, a status-notifier item (the tray icon of desktops that show one, over
// D-Bus) offers Stop and Cancel: when the only monitor is recorded whole, nothing of ours can stay
// on screen without being recorded. Desktops without a tray (no StatusNotifierWatcher on the session
// bus) or without a session bus show nothing, and the recording goes on without it.
#include <gio/gio.h>

#include <functional>
#include <string>

namespace vellorand::host {

class RecordingTray {
 public:
  // The callbacks run on the main thread when the menu's entries are chosen.
  RecordingTray(std::function<void()> on_stop, std::function<void()> on_cancel)
      : on_stop_(std::move(on_stop)), on_cancel_(std::move(on_cancel)) {}
  ~RecordingTray() { hide(); }
  RecordingTray(const RecordingTray&) = delete;
  RecordingTray& operator=(const RecordingTray&) = delete;

  // Main thread: shows the item while a recording runs.
  void set_recording(bool recording) { recording ? show() : hide(); }
  // The bus name the item is known by while shown ("org.kde.StatusNotifierItem-<pid>-<n>"), else empty.
  const std::string& bus_name() const { return bus_name_; }

 private:
  void show();
  void hide();
  static void on_item_call(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* args,
                           GDBusMethodInvocation* invocation, gpointer self) noexcept;
  static GVariant* on_item_property(GDBusConnection*, const char*, const char*, const char*, const char* name, GError**,
                                    gpointer) noexcept;
  static void on_menu_call(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* args,
                           GDBusMethodInvocation* invocation, gpointer self) noexcept;
  static GVariant* on_menu_property(GDBusConnection*, const char*, const char*, const char*, const char* name, GError**,
                                    gpointer) noexcept;
  static void on_name_acquired(GDBusConnection* bus, const char* name, gpointer self) noexcept;
  void clicked(int id) const;

  std::function<void()> on_stop_;
  std::function<void()> on_cancel_;
  GDBusConnection* bus_ = nullptr;  // the process's shared session bus
  unsigned item_id_ = 0, menu_id_ = 0, name_id_ = 0;
  std::string bus_name_;
  unsigned shown_count_ = 0;
};

}  // namespace vellorand::host
