// The recording's tray item as a desktop tray sees it: a private session bus (dbus-daemon), a
// stand-in StatusNotifierWatcher on it, and every call made over D-Bus as a tray host makes them.
#include "src/host/desktop/recording_shortcuts.hpp"
#include "src/host/desktop/recording_tray.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace vellorand::host {
namespace {

// Declares only the method that the handler in SetUpTestSuite answers.
constexpr const char* kWatcherXml = R"(<node><interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
</interface></node>)";

// Runs the main context until `done` holds or ten seconds have passed.
template <class Done>
bool spin_until(Done done) {
  // The iterations do not block (FALSE), so the deadline is checked even when no event arrives.
  // `done` runs again on each round and once more at the end, so it must bear repeated calls; it
  // may itself make a D-Bus call, which nests another spin.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, FALSE);
  return done();
}

// The daemon, the tray host's connection and the list of registrations are static and shared by
// the whole suite; a test has to clear `registered_` itself.
class TrayOnPrivateBus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The daemon prints its address on stdout, hence the pipe. With --nofork it stays the direct
    // child, so the teardown ends the daemon itself.
    daemon_ = g_subprocess_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE, nullptr, "dbus-daemon", "--session", "--nofork",
                               "--print-address", nullptr);
    ASSERT_NE(daemon_, nullptr) << "dbus-daemon did not start";
    GDataInputStream* out = g_data_input_stream_new(g_subprocess_get_stdout_pipe(daemon_));
    // Blocks until the daemon has printed its address, which also means that there is a bus to
    // connect to.
    char* address = g_data_input_stream_read_line(out, nullptr, nullptr, nullptr);
    g_object_unref(out);
    ASSERT_NE(address, nullptr);
    // The app's side finds the bus as a desktop session's programs do.
    setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
    // A connection of the tray host's own, so its calls cross the bus as those of another program
    // would. The message bus flag makes it introduce itself to the daemon and get a unique name.
    tray_host_ =
        g_dbus_connection_new_for_address_sync(address,
                                               GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                               nullptr, nullptr, nullptr);
    g_free(address);
    ASSERT_NE(tray_host_, nullptr);
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kWatcherXml, nullptr);
    // The handler captures nothing, since GDBus takes a plain function pointer; it reaches
    // `registered_` because that is static.
    static const GDBusInterfaceVTable watcher{+[](GDBusConnection*, const char*, const char*, const char*, const char*,
                                                  GVariant* args, GDBusMethodInvocation* invocation, gpointer) {
                                                const char* service = nullptr;
                                                // "&s" only borrows the string from `args`;
                                                // push_back makes the copy that outlives the call.
                                                g_variant_get(args, "(&s)", &service);
                                                registered_.push_back(service);
                                                g_dbus_method_invocation_return_value(invocation, nullptr);
                                              },
                                              nullptr,
                                              nullptr,
                                              {}};
    // The object is exported before the name is requested, so whoever sees the watcher's name on
    // the bus can already call it.
    g_dbus_connection_register_object(tray_host_, "/StatusNotifierWatcher", info->interfaces[0], &watcher, nullptr,
                                      nullptr, nullptr);
    g_dbus_node_info_unref(info);
    GVariant* owned = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                           g_variant_new("(su)", "org.kde.StatusNotifierWatcher", 0u));
    ASSERT_NE(owned, nullptr);
    g_variant_unref(owned);
  }
  // The null checks cover a setup that stopped at an early assertion.
  static void TearDownTestSuite() {
    if (tray_host_) g_object_unref(tray_host_);
    if (daemon_) {
      g_subprocess_force_exit(daemon_);
      g_subprocess_wait(daemon_, nullptr, nullptr);
      g_object_unref(daemon_);
    }
  }

  // A call from the tray host; the main context runs meanwhile, since the item answers on it.
  static GVariant* call(const char* dest, const char* path, const char* iface, const char* method, GVariant* args,
                        std::string* error_text = nullptr) {
    // The callback writes into this local, so it has to run before the function returns. The
    // call's own limit of 5000 ms is shorter than the ten seconds of spin_until, so even an
    // unanswered call finishes, with an error, while `answer` still exists. Keep the two limits in
    // that order.
    struct Answer {
      bool done = false;
      GVariant* value = nullptr;
      std::string error;
    } answer;
    // Takes over the floating `args`, which is why callers pass a fresh g_variant_new and never
    // release it.
    g_dbus_connection_call(
        tray_host_, dest, path, iface, method, args, nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          auto& a = *static_cast<Answer*>(data);
          GError* error = nullptr;
          a.value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
          if (error) a.error = error->message, g_error_free(error);
          a.done = true;
        },
        &answer);
    spin_until([&] { return answer.done; });
    if (error_text) *error_text = answer.error;
    // Null if the call failed; otherwise the caller owns the value and must unref it.
    return answer.value;
  }

  // A failed call also counts as "no owner".
  static bool name_has_owner(const std::string& name) {
    GVariant* reply = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                           g_variant_new("(s)", name.c_str()));
    gboolean owned = FALSE;
    if (reply) g_variant_get(reply, "(b)", &owned), g_variant_unref(reply);
    return owned;
  }

  static std::string item_property(const std::string& service, const char* name) {
    // Get wraps the property in a variant, hence the second unpacking through "(v)".
    GVariant* reply = call(service.c_str(), "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", "org.kde.StatusNotifierItem", name));
    if (!reply) return "(none)";
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    // Booleans become "true" or "false"; anything else must be string-like, and
    // g_variant_get_string also takes an object path.
    std::string text = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)
                           ? (g_variant_get_boolean(value) ? "true" : "false")
                           : g_variant_get_string(value, nullptr);
    g_variant_unref(value);
    g_variant_unref(reply);
    return text;
  }

  // The labels of the menu's entries, from its layout.
  static std::vector<std::string> menu_labels(const std::string& service) {
    // Asks for the children of entry 0, the root, to any depth (-1) and with all properties (an
    // empty list of names). The reply is a revision followed by the layout, and a layout is an id,
    // its properties and its children; hence the indices 1, 2 and, within each child, 1.
    GVariant* reply = call(service.c_str(), "/MenuBar", "com.canonical.dbusmenu", "GetLayout",
                           g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)));
    std::vector<std::string> labels;
    if (!reply) return labels;
    GVariant* layout = g_variant_get_child_value(reply, 1);
    GVariant* children = g_variant_get_child_value(layout, 2);
    for (gsize i = 0; i < g_variant_n_children(children); ++i) {
      GVariant* child = g_variant_get_variant(g_variant_get_child_value(children, i));
      GVariant* props = g_variant_get_child_value(child, 1);
      const char* label = nullptr;
      // An entry without a label is left out, so the list can be shorter than the menu. The label
      // is borrowed from `props` and must be copied before the unref.
      if (g_variant_lookup(props, "label", "&s", &label)) labels.emplace_back(label);
      g_variant_unref(props);
      g_variant_unref(child);
    }
    g_variant_unref(children);
    g_variant_unref(layout);
    g_variant_unref(reply);
    return labels;
  }

  // True if the item answered without an error; whether the click had an effect shows only in the
  // callbacks' counters.
  static bool click(const std::string& service, int id) {
    GVariant* reply = call(service.c_str(), "/MenuBar", "com.canonical.dbusmenu", "Event",
                           g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0u));
    if (reply) g_variant_unref(reply);
    return reply != nullptr;
  }

  static inline GSubprocess* daemon_ = nullptr;
  static inline GDBusConnection* tray_host_ = nullptr;
  static inline std::vector<std::string> registered_;
};

// Two recordings on one tray object show that the item can come back after it has left.
TEST_F(TrayOnPrivateBus, OffersStopAndCancelWhileRecordingAndLeavesWhenItEnds) {
  int stops = 0, cancels = 0;
  RecordingTray tray([&] { ++stops; }, [&] { ++cancels; });
  for (int recording = 1; recording <= 2; ++recording) {
    // Otherwise the first round's entry would satisfy the wait below at once in the second.
    registered_.clear();
    tray.set_recording(true);
    // A copy, because bus_name() is empty once the recording ends, while the old name is still
    // needed to see it leave the bus.
    const std::string service = tray.bus_name();
    ASSERT_TRUE(spin_until([&] { return !registered_.empty(); })) << "the item never registered with the tray";
    EXPECT_EQ(registered_, std::vector<std::string>{service});
    EXPECT_EQ(item_property(service, "Status"), "Active");
    EXPECT_EQ(item_property(service, "ItemIsMenu"), "true");
    EXPECT_EQ(item_property(service, "Menu"), "/MenuBar");
    EXPECT_EQ(menu_labels(service), (std::vector<std::string>{"Stop recording", "Cancel recording"}));

    // Id 1 is the stop entry and 2 the cancel entry. The counters run on across rounds: in round
    // 2, stop brings them to 2 and 1, then cancel to 2 and 2. They are checked right after the
    // reply, so the callback must have run before the item answers. Clicking does not remove the
    // item; only set_recording(false) does.
    ASSERT_TRUE(click(service, 1));
    EXPECT_EQ(stops, recording);
    EXPECT_EQ(cancels, recording - 1);
    ASSERT_TRUE(click(service, 2));
    EXPECT_EQ(cancels, recording);
    // An entry the menu does not have is refused and does nothing.
    std::string error;
    call(service.c_str(), "/MenuBar", "com.canonical.dbusmenu", "GetLayout",
         g_variant_new("(ii@as)", 7, -1, g_variant_new_strv(nullptr, 0)), &error);
    EXPECT_NE(error, "");

    // The recording ends: the name goes, and with it the item from the tray.
    tray.set_recording(false);
    EXPECT_TRUE(spin_until([&] { return !name_has_owner(service); })) << service << " is still on the bus";
    EXPECT_EQ(tray.bus_name(), "");
  }
}

TEST(RecordingRuns, FollowsTheRecordersAnswers) {
  struct Case {
    const char* command;
    bool ok;
    std::optional<bool> runs;
  };
  // Stop and cancel give false even when they fail, whereas a failed start gives no value rather
  // than false. A command that neither starts nor ends a recording gives no value even on success.
  for (const Case& c :
       {Case{"screen_record_start", true, true}, Case{"screen_record_start", false, std::nullopt},
        Case{"screen_record_stop", true, false}, Case{"screen_record_stop", false, false},
        Case{"screen_record_cancel", false, false}, Case{"screen_record_list_displays", true, std::nullopt}})
    EXPECT_EQ(recording_runs_after(c.command, c.ok), c.runs) << c.command << " " << c.ok;
}

}  // namespace
}  // namespace vellorand::host
