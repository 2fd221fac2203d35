/*
 * Obtains one monitor's PipeWire stream from the desktop portal over the session bus, blocking the
 * calling thread throughout. The path is a fixed sequence: read the portal's properties, create a
 * session, select sources, start, then fetch the descriptor. The three session steps answer
 * through a later signal instead of the call's reply, so a client object subscribes, calls, and
 * runs its private main context until the signal or a timeout. The cast object is built as soon as
 * the session handle is known, so a failure in a later step closes the session when that object is
 * destroyed.
 */
#include "src/screen_record/portal_screencast.hpp"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>

#include <atomic>
#include <cstdio>
#include <utility>

#include <unistd.h>

namespace vellorand::screen_record::portal {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kScreenCast = "org.freedesktop.portal.ScreenCast";
constexpr uint32_t kMonitorSource = 1;
constexpr uint32_t kPersistUntilRevoked = 2;
// Steps that ask nobody answer quickly; the step that may show the picker waits for a person.
constexpr int kQuickStepMs = 30'000;
constexpr int kPickerStepMs = 10 * 60'000;

GDBusConnection* session_bus() {
  g_autoptr(GError) error = nullptr;
  return g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);  // a new reference, or null
}

// The portal's requests and their Response signals, dispatched on a main context of this call's
// own so that the caller's loop (the app's, when called from it) is not run re-entrantly.
class PortalClient {
 public:
  // The context must be the thread's default before any subscription is made, because GDBus
  // delivers a signal to the context that was default when the subscription was created. The
  // destructor pops it again, so the object has to die on the thread that made it.
  PortalClient() : context_(g_main_context_new()), bus_(session_bus()) {
    g_main_context_push_thread_default(context_);
    if (bus_) {
      // A unique name such as ":1.42" becomes "1_42", the form the portal uses inside request
      // object paths.
      std::string sender = g_dbus_connection_get_unique_name(bus_) + 1;  // without the leading ':'
      for (char& c : sender)
        if (c == '.') c = '_';
      sender_ = sender;
    }
  }
  ~PortalClient() {
    if (bus_) g_object_unref(bus_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }
  PortalClient(const PortalClient&) = delete;
  PortalClient& operator=(const PortalClient&) = delete;

  GDBusConnection* bus() const { return bus_; }

  // The token becomes the last element of an object path, so it holds only letters, digits and
  // underscores. The process id separates processes, and the atomic counter separates calls within
  // one.
  static std::string new_token() {
    static std::atomic<unsigned> counter{0};
    return "vellorand_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" +
           std::to_string(g_random_int());
  }

  // The default code is a failure, so a response that was never filled in cannot pass for success
  // (0).
  struct Response {
    uint32_t code = 2;
    GVariant* results = nullptr;  // a{sv}, owned
    ~Response() {
      if (results) g_variant_unref(results);
    }
  };

  // Calls `method` with `args` (whose options must carry `token` as handle_token) and waits for
  // the request's Response. Empty when the call itself failed or no answer came in time.
  std::unique_ptr<Response> request(const char* method, GVariant* args, const std::string& token, int timeout_ms) {
    // The path is worked out before the call, from sender and token, for example
    // ".../request/1_42/" followed by the token. This lets the subscription exist before the
    // portal can answer; subscribing after the reply could miss a fast Response.
    const std::string path = std::string(kPortalPath) + "/request/" + sender_ + "/" + token;
    auto response = std::make_unique<Response>();
    struct Wait {
      Response* response;
      bool done = false;
    } wait{response.get()};
    const guint subscription = g_dbus_connection_signal_subscribe(
        bus_, kPortal, "org.freedesktop.portal.Request", "Response", path.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters, gpointer data) {
          auto* w = static_cast<Wait*>(data);
          // The "@" format hands over a new reference to the dictionary, which Response releases.
          g_variant_get(parameters, "(u@a{sv})", &w->response->code, &w->response->results);
          w->done = true;
        },
        &wait, nullptr);
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_sync(bus_, kPortal, kPortalPath, kScreenCast, method, args, G_VARIANT_TYPE("(o)"),
                                    G_DBUS_CALL_FLAGS_NONE, kQuickStepMs, nullptr, &error);
    bool timed_out = false;
    if (reply) {
      // The timer starts only once the method call has returned, so the call's own limit comes on
      // top of timeout_ms. Attached to the same context, it also wakes the blocking iteration
      // below, which could otherwise wait forever for a signal.
      GSource* timer = g_timeout_source_new(static_cast<guint>(timeout_ms));
      g_source_set_callback(
          timer,
          [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
          },
          &timed_out, nullptr);
      g_source_attach(timer, context_);
      while (!wait.done && !timed_out) g_main_context_iteration(context_, TRUE);
      g_source_destroy(timer);
      g_source_unref(timer);
    } else {
      std::fprintf(stderr, "[screen_record] portal %s failed: %s\n", method, error ? error->message : "?");
    }
    // The callback holds a pointer to the local `wait`, so the subscription has to end before this
    // function returns, on the failure paths too.
    g_dbus_connection_signal_unsubscribe(bus_, subscription);
    if (!reply || !wait.done) return nullptr;
    return response;
  }

 private:
  GMainContext* context_;
  GDBusConnection* bus_;
  std::string sender_;
};

// A null response (failed call or timeout) counts as "NotSupported", so a picker left unanswered
// until the time limit is not reported as a refusal.
Error failure_of(const char* step, const PortalClient::Response* response) {
  std::fprintf(stderr, "[screen_record] portal %s answered %s\n", step,
               response ? std::to_string(response->code).c_str() : "nothing");
  // 1: the user cancelled the picker; anything else is the portal's own failure.
  return err(response && response->code == 1 ? "PermissionNotGranted" : "NotSupported");
}

// Empty when the key is absent or its value is not a pair of 32-bit integers.
std::optional<std::pair<int32_t, int32_t>> pair_of(GVariant* props, const char* key) {
  int32_t a = 0, b = 0;
  if (!g_variant_lookup(props, key, "(ii)", &a, &b)) return std::nullopt;
  return std::make_pair(a, b);
}

// The portal closes a session when the connection that made it goes away, so the session keeps
// its connection (the process's shared session bus) open for as long as it lives.
class PortalScreenCast final : public ScreenCast {
 public:
  PortalScreenCast(GDBusConnection* bus, std::string session, bool metadata)
      : bus_(G_DBUS_CONNECTION(g_object_ref(bus))), session_(std::move(session)), metadata_(metadata) {}
  // An fd that nobody took is closed here, and a taken one is already -1. Close is sent while the
  // connection reference is still held, and its failure is ignored since nothing is left to undo.
  ~PortalScreenCast() override {
    if (fd_ >= 0) ::close(fd_);
    g_autoptr(GVariant) ignored =
        g_dbus_connection_call_sync(bus_, kPortal, session_.c_str(), "org.freedesktop.portal.Session", "Close", nullptr,
                                    nullptr, G_DBUS_CALL_FLAGS_NONE, kQuickStepMs, nullptr, nullptr);
    g_object_unref(bus_);
  }
  // Ownership moves to the caller: the first call leaves -1 behind, so the destructor won't close
  // the descriptor and a second call gets -1.
  int take_pipewire_fd() override { return std::exchange(fd_, -1); }
  uint32_t node_id() const override { return node_; }
  std::optional<std::pair<int32_t, int32_t>> position() const override { return position_; }
  std::optional<std::pair<int32_t, int32_t>> size() const override { return size_; }
  bool cursor_as_metadata() const override { return metadata_; }

  // These are filled in by start_screencast after the Start and OpenPipeWireRemote steps; until
  // then they keep their empty defaults.
  int fd_ = -1;
  uint32_t node_ = 0;
  std::optional<std::pair<int32_t, int32_t>> position_, size_;

 private:
  GDBusConnection* bus_;
  std::string session_;
  bool metadata_;
};

}  // namespace

std::optional<Offer> screencast_offer() {
  GDBusConnection* bus = session_bus();
  if (!bus) return std::nullopt;
  g_autoptr(GVariant) all = g_dbus_connection_call_sync(
      bus, kPortal, kPortalPath, "org.freedesktop.DBus.Properties", "GetAll", g_variant_new("(s)", kScreenCast),
      G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NONE, kQuickStepMs, nullptr, nullptr);
  g_object_unref(bus);
  if (!all) return std::nullopt;
  g_autoptr(GVariant) props = g_variant_get_child_value(all, 0);
  Offer offer;
  uint32_t sources = 0;
  // A property that is missing leaves its field at 0, which later disables the options that depend
  // on a version or cursor mode.
  g_variant_lookup(props, "version", "u", &offer.version);
  g_variant_lookup(props, "AvailableCursorModes", "u", &offer.cursor_modes);
  // The source types are a bit mask: 3 includes the monitor bit and passes, while 2 does not and
  // yields no offer.
  if (!g_variant_lookup(props, "AvailableSourceTypes", "u", &sources) || !(sources & kMonitorSource))
    return std::nullopt;
  return offer;
}

Result<std::unique_ptr<ScreenCast>> start_screencast(const std::string& restore_token, std::string& new_token) {
  auto offer = screencast_offer();
  if (!offer) return err("NotSupported");
  PortalClient client;
  if (!client.bus()) return err("NotSupported");

  // CreateSession
  std::string token = PortalClient::new_token();
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "session_handle_token",
                        g_variant_new_string(PortalClient::new_token().c_str()));
  auto created = client.request("CreateSession", g_variant_new("(a{sv})", &options), token, kQuickStepMs);
  if (!created || created->code != 0) return failure_of("CreateSession", created.get());
  // The handle is borrowed text inside created->results, so `created` must stay alive until the
  // last call that uses it, OpenPipeWireRemote.
  const char* session_handle = nullptr;
  if (!g_variant_lookup(created->results, "session_handle", "&s", &session_handle)) return err("NotSupported");
  // Tests one bit of the mask: modes 5 (hidden and metadata) give true, modes 3 (hidden and
  // embedded) give false.
  const bool metadata = offer->cursor_modes & kCursorMetadata;
  auto cast = std::make_unique<PortalScreenCast>(client.bus(), session_handle, metadata);

  // SelectSources: one monitor, the cursor apart from the picture (or left out of it), and the
  // answer kept for later recordings where the portal can.
  token = PortalClient::new_token();
  // Passing the builder to g_variant_new ended it, so it is initialised afresh for each request.
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "types", g_variant_new_uint32(kMonitorSource));
  g_variant_builder_add(&options, "{sv}", "multiple", g_variant_new_boolean(false));
  // Options are sent only from the interface version that defines them: cursor_mode from 2,
  // persist_mode and restore_token from 4.
  if (offer->version >= 2)
    g_variant_builder_add(&options, "{sv}", "cursor_mode",
                          g_variant_new_uint32(metadata ? kCursorMetadata : kCursorHidden));
  if (offer->version >= 4) {
    g_variant_builder_add(&options, "{sv}", "persist_mode", g_variant_new_uint32(kPersistUntilRevoked));
    if (!restore_token.empty())
      g_variant_builder_add(&options, "{sv}", "restore_token", g_variant_new_string(restore_token.c_str()));
  }
  auto selected =
      client.request("SelectSources", g_variant_new("(oa{sv})", session_handle, &options), token, kQuickStepMs);
  if (!selected || selected->code != 0) return failure_of("SelectSources", selected.get());

  // Start: the step that shows the picker unless the token restored the choice.
  token = PortalClient::new_token();
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  auto started =
      client.request("Start", g_variant_new("(osa{sv})", session_handle, "", &options), token, kPickerStepMs);
  if (!started || started->code != 0) return failure_of("Start", started.get());
  const char* token_text = nullptr;
  // Without a token in the answer, new_token keeps whatever the caller had in it.
  if (g_variant_lookup(started->results, "restore_token", "&s", &token_text)) new_token = token_text;
  g_autoptr(GVariant) streams = g_variant_lookup_value(started->results, "streams", G_VARIANT_TYPE("a(ua{sv})"));
  if (!streams || g_variant_n_children(streams) == 0) return err("NotSupported");
  g_autoptr(GVariant) props = nullptr;
  // Only the first stream is read, as the request allowed a single source.
  g_variant_get_child(streams, 0, "(u@a{sv})", &cast->node_, &props);
  cast->position_ = pair_of(props, "position");
  cast->size_ = pair_of(props, "size");

  // OpenPipeWireRemote: the stream is read through this descriptor only.
  GUnixFDList* fds = nullptr;
  g_autoptr(GError) error = nullptr;
  g_autoptr(GVariant) remote = g_dbus_connection_call_with_unix_fd_list_sync(
      client.bus(), kPortal, kPortalPath, kScreenCast, "OpenPipeWireRemote",
      g_variant_new("(oa{sv})", session_handle, nullptr), G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE, kQuickStepMs,
      nullptr, &fds, nullptr, &error);
  if (!remote || !fds) {
    if (fds) g_object_unref(fds);
    return err("NotSupported");
  }
  int32_t index = -1;
  g_variant_get(remote, "(h)", &index);
  // g_unix_fd_list_get returns a duplicate, so the descriptor stays valid after the list is
  // released, and the cast owns it.
  cast->fd_ = g_unix_fd_list_get(fds, index, nullptr);
  g_object_unref(fds);
  if (cast->fd_ < 0) return err("NotSupported");
  return std::unique_ptr<ScreenCast>(std::move(cast));
}

}  // namespace vellorand::screen_record::portal
