/*
 * Puts a status-notifier item with a two-entry menu on the session bus and turns menu clicks into
 * the stop and cancel callbacks. show() registers two D-Bus objects, one for the icon and one for
 * its menu, and then asks for a bus name; once the name is held, on_name_acquired announces it to
 * the tray's watcher. From then on the tray drives everything: it reads properties and the menu
 * layout through the static handlers, and a click comes back as a menu event that ends in
 * clicked(). hide() undoes the registrations, and the three ids tell both methods what is
 * currently in place.
 */
#include "src/host/desktop/recording_tray.hpp"

#include <unistd.h>

#include <cstring>

namespace vellorand::host {
namespace {

// The watcher is given only a bus name, and it then looks for the item under this conventional
// path. The menu's path is free to choose, because the tray learns it from the item's Menu
// property.
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
// Id 0 is taken by the menu's root, so entries start at 1.
constexpr int kStopId = 1;
constexpr int kCancelId = 2;

// show() picks the interfaces by position, so the item must stay first and the menu second. GDBus
// checks incoming calls against these signatures before it runs a handler, which is why
// on_menu_call can unpack its arguments without testing their types. A changed signature here
// needs the matching format string changed there.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
    <method name="Activate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
    <method name="Scroll"><arg type="i" direction="in"/><arg type="s" direction="in"/></method>
    <signal name="NewStatus"><arg type="s"/></signal>
  </interface>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg type="i" direction="in"/><arg type="i" direction="in"/><arg type="as" direction="in"/>
      <arg type="u" direction="out"/><arg type="(ia{sv}av)" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" direction="in"/><arg type="as" direction="in"/><arg type="a(ia{sv})" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="in"/>
      <arg type="u" direction="in"/>
    </method>
    <method name="EventGroup"><arg type="a(isvu)" direction="in"/><arg type="ai" direction="out"/></method>
    <method name="AboutToShow"><arg type="i" direction="in"/><arg type="b" direction="out"/></method>
    <method name="AboutToShowGroup">
      <arg type="ai" direction="in"/><arg type="ai" direction="out"/><arg type="ai" direction="out"/>
    </method>
    <signal name="LayoutUpdated"><arg type="u"/><arg type="i"/></signal>
    <signal name="ItemsPropertiesUpdated"><arg type="a(ia{sv})"/><arg type="a(ias)"/></signal>
  </interface>
</node>)xml";

// Parsed on the first call and kept for the life of the process. A failed parse is remembered as
// null too, and show() then leaves the tray out.
GDBusNodeInfo* introspection() {
  static GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  return info;
}

// Null for the root and for unknown ids; is_entry() relies on that to tell real entries apart.
const char* label_of(int id) {
  return id == kStopId ? "Stop recording" : id == kCancelId ? "Cancel recording" : nullptr;
}

// The properties of one menu entry (the root holds the two entries).
GVariant* menu_properties(int id) {
  // The id must have passed is_entry(): an unknown one would hand a null label to
  // g_variant_new_string. The root has no label and instead announces that it has children.
  GVariantBuilder props;
  g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
  if (id == 0)
    g_variant_builder_add(&props, "{sv}", "children-display", g_variant_new_string("submenu"));
  else
    g_variant_builder_add(&props, "{sv}", "label", g_variant_new_string(label_of(id)));
  return g_variant_builder_end(&props);
}

// Builds the (id, properties, children) triple of the menu protocol. The root calls this again for
// each entry with with_children false, so the recursion stops after one level. Entries get an
// empty child list, which the signature still requires.
GVariant* menu_layout(int id, bool with_children) {
  GVariantBuilder children;
  g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
  // For id 0 with children the result holds the triples of 1 and 2; for id 1 the loop is skipped
  // whatever the flag says.
  if (id == 0 && with_children)
    for (int child : {kStopId, kCancelId}) g_variant_builder_add(&children, "v", menu_layout(child, false));
  return g_variant_new("(i@a{sv}av)", id, menu_properties(id), &children);
}

// True for 0, 1 and 2. Handlers ask this before they build properties for an id that came over the
// bus.
bool is_entry(int id) { return id == 0 || label_of(id); }

// Answers the call and uses up the invocation, so the caller must return without replying again.
void no_such_entry(GDBusMethodInvocation* invocation, int id) {
  g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "no menu entry %d", id);
}

}  // namespace

void RecordingTray::show() {
  // A pending or held name marks the item as shown, so a repeated call changes nothing.
  if (name_id_) return;
  // The connection is kept across hide() and reused. If there is no session bus the pointer stays
  // null, and the next show() tries again.
  if (!bus_) bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus_ || !introspection()) return;
  static const GDBusInterfaceVTable item_vtable{on_item_call, on_item_property, nullptr, {}};
  static const GDBusInterfaceVTable menu_vtable{on_menu_call, on_menu_property, nullptr, {}};
  // Both objects are registered before the name is requested, so they can already answer when the
  // tray hears of the item. They carry this as user data, so they must be unregistered before the
  // tray object dies; the destructor does that through hide().
  item_id_ = g_dbus_connection_register_object(bus_, kItemPath, introspection()->interfaces[0], &item_vtable, this,
                                               nullptr, nullptr);
  menu_id_ = g_dbus_connection_register_object(bus_, kMenuPath, introspection()->interfaces[1], &menu_vtable, this,
                                               nullptr, nullptr);
  // A name of its own, released when the recording ends: the tray drops an item whose name is gone.
  bus_name_ = "org.kde.StatusNotifierItem-" + std::to_string(::getpid()) + "-" + std::to_string(++shown_count_);
  // The counter gives each showing a fresh name: in process 4242 the first ends in -4242-1 and the
  // next in -4242-2. With DO_NOT_QUEUE a name that is already taken is not waited for. The result
  // arrives later through the main loop, so bus_name_ is set before the name is really held.
  name_id_ = g_bus_own_name_on_connection(bus_, bus_name_.c_str(), G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
                                          on_name_acquired, nullptr, this, nullptr);
}

void RecordingTray::hide() {
  // The name goes first, so the tray lets go of the item before its objects disappear. Each id is
  // tested on its own because a registration that failed left it at 0, and this also makes hide()
  // harmless when nothing is shown.
  if (name_id_) g_bus_unown_name(name_id_);
  if (item_id_) g_dbus_connection_unregister_object(bus_, item_id_);
  if (menu_id_) g_dbus_connection_unregister_object(bus_, menu_id_);
  name_id_ = item_id_ = menu_id_ = 0;
  bus_name_.clear();
}

// Runs only once the name is ours, since the watcher must be able to reach the item under the name
// it is told. NO_AUTO_START keeps the call from launching a watcher where none runs.
void RecordingTray::on_name_acquired(GDBusConnection* bus, const char* name, gpointer) noexcept {
  // Without a tray nobody answers; the call's failure is of no interest.
  g_dbus_connection_call(bus, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                         "org.kde.StatusNotifierWatcher", "RegisterStatusNotifierItem", g_variant_new("(s)", name),
                         nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
}

void RecordingTray::clicked(int id) const {
  // Any id other than Stop selects the cancel callback here, so the test below is what keeps the
  // root or an unknown id from cancelling: id 7 picks on_cancel_ but runs nothing. An empty
  // callback is skipped as well.
  const auto& action = id == kStopId ? on_stop_ : on_cancel_;
  if ((id == kStopId || id == kCancelId) && action) action();
}

// ContextMenu, Activate, SecondaryActivate and Scroll all end here. They still need a reply,
// because the invocation is released by answering it; null stands for an empty result.
void RecordingTray::on_item_call(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
                                 GDBusMethodInvocation* invocation, gpointer) noexcept {
  // The item is a menu: clicks open it, and nothing happens on a click alone.
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

// Each property declared as readable in kIntrospection needs a branch here that returns the
// declared type, for example an int32 for WindowId. GDBus rejects undeclared names itself, so the
// null at the end is not reached for the present list.
GVariant* RecordingTray::on_item_property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                                          GError**, gpointer) noexcept {
  if (!std::strcmp(name, "Category")) return g_variant_new_string("ApplicationStatus");
  if (!std::strcmp(name, "Id")) return g_variant_new_string("vellorand");
  if (!std::strcmp(name, "Title")) return g_variant_new_string("Vellorand is recording");
  if (!std::strcmp(name, "Status")) return g_variant_new_string("Active");
  if (!std::strcmp(name, "WindowId")) return g_variant_new_int32(0);
  if (!std::strcmp(name, "IconName")) return g_variant_new_string("media-record");
  if (!std::strcmp(name, "IconThemePath")) return g_variant_new_string("");
  if (!std::strcmp(name, "ItemIsMenu")) return g_variant_new_boolean(TRUE);
  if (!std::strcmp(name, "Menu")) return g_variant_new_object_path(kMenuPath);
  // The pixmap list is empty because the icon is given by name. An empty array has no element to
  // take a type from, so its type is spelled out.
  if (!std::strcmp(name, "ToolTip"))
    return g_variant_new("(s@a(iiay)ss)", "media-record", g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0),
                         "Vellorand is recording", "Ctrl+Shift+. stops, Ctrl+Shift+, cancels");
  return nullptr;
}

// Follows the same rule as on_item_property: one branch for each property the menu interface
// declares.
GVariant* RecordingTray::on_menu_property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                                          GError**, gpointer) noexcept {
  if (!std::strcmp(name, "Version")) return g_variant_new_uint32(3);
  if (!std::strcmp(name, "TextDirection")) return g_variant_new_string("ltr");
  if (!std::strcmp(name, "Status")) return g_variant_new_string("normal");
  if (!std::strcmp(name, "IconThemePath")) return g_variant_new_strv(nullptr, 0);
  return nullptr;
}

// Dispatches on the method name, and each branch must answer the invocation exactly once. Being
// noexcept, it ends the process if a stop or cancel callback throws.
void RecordingTray::on_menu_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                                 GVariant* args, GDBusMethodInvocation* invocation, gpointer self) noexcept {
  const auto& tray = *static_cast<RecordingTray*>(self);
  if (!std::strcmp(method, "GetLayout")) {
    gint32 parent = 0, depth = 0;
    // The list of wanted property names is skipped, so the reply carries all properties an entry
    // has.
    g_variant_get(args, "(ii^a&s)", &parent, &depth, nullptr);
    if (!is_entry(parent)) return no_such_entry(invocation, parent);
    // The menu is one level deep, so a depth of 1 and the unlimited -1 give the same tree, and
    // only 0 leaves the children out. The revision is a constant 1 because the layout never
    // changes while it is shown.
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(u@(ia{sv}av))", 1u, menu_layout(parent, depth != 0)));
  } else if (!std::strcmp(method, "GetGroupProperties")) {
    GVariantIter* ids = nullptr;
    g_variant_get(args, "(aias)", &ids, nullptr);
    GVariantBuilder out;
    g_variant_builder_init(&out, G_VARIANT_TYPE("a(ia{sv})"));
    gint32 id = 0;
    // Unknown ids are left out instead of failing the whole call: asked for 1 and 9, the reply
    // describes only 1.
    while (g_variant_iter_next(ids, "i", &id))
      if (is_entry(id)) g_variant_builder_add(&out, "(i@a{sv})", id, menu_properties(id));
    g_variant_iter_free(ids);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(ia{sv}))", &out));
  } else if (!std::strcmp(method, "GetProperty")) {
    gint32 id = 0;
    const char* name = nullptr;
    g_variant_get(args, "(i&s)", &id, &name);
    // Only the label of Stop or Cancel can be read this way, so label_of() cannot return null in
    // the reply below.
    if (!is_entry(id) || std::strcmp(name, "label") != 0 || id == 0) return no_such_entry(invocation, id);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", g_variant_new_string(label_of(id))));
  } else if (!std::strcmp(method, "Event")) {
    gint32 id = 0;
    const char* event = nullptr;
    g_variant_get(args, "(i&svu)", &id, &event, nullptr, nullptr);
    // Other events, such as hovering, are acknowledged and ignored. The callback runs before the
    // reply goes out, so a slow one keeps the tray waiting.
    if (!std::strcmp(event, "clicked")) tray.clicked(id);
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else if (!std::strcmp(method, "EventGroup")) {
    GVariantIter* events = nullptr;
    g_variant_get(args, "(a(isvu))", &events);
    GVariantBuilder unknown;
    g_variant_builder_init(&unknown, G_VARIANT_TYPE("ai"));
    gint32 id = 0;
    const char* event = nullptr;
    while (g_variant_iter_next(events, "(i&svu)", &id, &event, nullptr, nullptr)) {
      // Unknown ids are reported back in the reply. They may still reach clicked(), which ignores
      // them.
      if (!is_entry(id)) g_variant_builder_add(&unknown, "i", id);
      if (!std::strcmp(event, "clicked")) tray.clicked(id);
    }
    g_variant_iter_free(events);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ai)", &unknown));
  } else if (!std::strcmp(method, "AboutToShow")) {
    // False tells the tray that the layout it already has is current; the two empty lists of
    // AboutToShowGroup say the same for several entries.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
  } else if (!std::strcmp(method, "AboutToShowGroup")) {
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(@ai@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0),
                                  g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
  } else {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "unknown method %s",
                                          method);
  }
}

}  // namespace vellorand::host
