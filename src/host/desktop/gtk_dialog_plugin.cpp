// Native dialogs: messages, confirmations and file choosers. Its page script turns the page's
// alert() into a message that returns at once and confirm() into a promise of the user's answer.
#include "src/host/desktop/desktop_app.hpp"
#include "src/host/desktop/windowing_plugins.hpp"
#include "src/lib/glib_ptr.hpp"
#include "src/lib/ipc/json_read.hpp"
#include "src/lib/utf8.hpp"

namespace vellorand::host {
namespace {

using ipc::Args;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

// Does nothing on a page without the bridge object. Commands go out as a POST whose last path
// segment is encoded, so "plugin:dialog|confirm" becomes "plugin%3Adialog%7Cconfirm". A reply with
// an error status is thrown as its parsed JSON body. Page code has to await confirm(), because the
// promise itself counts as true in an if.
constexpr const char* kPageScript = R"JS((function () {
  var bridge = window.__VELLORAND__;
  if (!bridge) return;
  function call(command, args) {
    return fetch(bridge.ipcBase + '/' + encodeURIComponent('plugin:dialog|' + command), {
      method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(args)
    }).then(function (r) { return r.json().then(function (v) { if (!r.ok) throw v; return v; }); });
  }
  window.alert = function (message) { call('message', { message: String(message === undefined ? '' : message) }); };
  window.confirm = function (message) { return call('confirm', { message: String(message === undefined ? '' : message) }); };
})();)JS";

// Null when the label has no window; GTK then opens the dialog without a parent.
GtkWindow* parent_of(DesktopApp& app, const Invocation& call) {
  DesktopWindow* window = app.find(call.window);
  return window ? GTK_WINDOW(window->window) : nullptr;
}

// An empty optional equals no string, so a missing kind ends as an info message, just like an
// unknown one.
GtkMessageType message_type(const std::optional<std::string>& kind) {
  if (kind == "warning") return GTK_MESSAGE_WARNING;
  if (kind == "error") return GTK_MESSAGE_ERROR;
  return GTK_MESSAGE_INFO;
}

GtkWidget* message_dialog(GtkWindow* parent, GtkMessageType type, GtkButtonsType buttons, const std::string& message,
                          const std::optional<std::string>& title) {
  // The text goes in as an argument of "%s", so a percent sign in a page's message is not read as
  // a format.
  GtkWidget* dialog =
      gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT, type, buttons, "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), title.value_or("Vellorand").c_str());
  return dialog;
}

// Blocks in gtk_dialog_run until the user answers. The reply is null on cancel, otherwise a path
// or a list of paths.
Result<Reply> file_chooser(DesktopApp& app, const Invocation& call, bool save) {
  Args args(call);
  auto options = args.object("options");
  if (!options) return options.error();
  auto title = options->optional_string("title");
  auto default_path = options->optional_string("defaultPath");
  auto directory = options->flag("directory", false);
  auto multiple = options->flag("multiple", false);
  // Bad options return here, before a dialog exists that would have to be destroyed.
  if (!title) return title.error();
  if (!default_path) return default_path.error();
  if (!directory) return directory.error();
  if (!multiple) return multiple.error();
  // Saving takes precedence: "directory" counts only when opening.
  GtkFileChooserAction action =
      save ? GTK_FILE_CHOOSER_ACTION_SAVE
           : (directory.value() ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN);
  GtkWidget* dialog =
      gtk_file_chooser_dialog_new(title->value_or("").c_str(), parent_of(app, call), action, "_Cancel",
                                  GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  // GTK has no multiple selection in save mode, so the option is dropped there.
  gtk_file_chooser_set_select_multiple(chooser, !save && multiple.value());
  // When saving, "/home/u/clip.mp4" is split into the suggested name "clip.mp4" and the folder
  // "/home/u". When opening, the whole path is taken as the folder to start in.
  if (default_path.value()) {
    if (save)
      gtk_file_chooser_set_current_name(chooser, GChars(g_path_get_basename(default_path->value().c_str())).get());
    GChars folder(g_path_get_dirname(default_path->value().c_str()));
    gtk_file_chooser_set_current_folder(chooser, save ? folder.get() : default_path->value().c_str());
  }
  // Filters are optional: a value that is no array is ignored, and entries that are no objects are
  // skipped.
  if (const Json* filters = options->find("filters"); filters && filters->is_array()) {
    for (const auto& f : *filters) {
      if (!f.is_object()) continue;
      GtkFileFilter* filter = gtk_file_filter_new();
      gtk_file_filter_set_name(filter, f.value("name", "").c_str());
      // Extensions come without their dot: "mp4" becomes the pattern "*.mp4".
      for (const auto& ext : f.value("extensions", Json::array()))
        if (ext.is_string()) gtk_file_filter_add_pattern(filter, ("*." + ext.get<std::string>()).c_str());
      // The chooser takes ownership of the filter, so it is not released here.
      gtk_file_chooser_add_filter(chooser, filter);
    }
  }
  Json answer = nullptr;
  // Runs a nested main loop, so other events are handled while the dialog is open.
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_filenames(chooser);
    Json list = Json::array();
    // File names are raw bytes, while JSON text must be UTF-8. The list holds copies, so the GTK
    // strings can be freed right after the loop.
    for (GSList* f = files; f; f = f->next) list.push_back(lossy_utf8(static_cast<char*>(f->data)));
    g_slist_free_full(files, g_free);
    // With "multiple" the answer is an array even for a single file; without it, the first path
    // alone.
    answer = !save && multiple.value() ? list : (list.empty() ? Json(nullptr) : list[0]);
  }
  gtk_widget_destroy(dialog);
  return Reply::value(std::move(answer));
}

}  // namespace

// The handlers keep a reference to the app, which must outlive the plugin.
Plugin make_dialog_plugin(DesktopApp& app) {
  Plugin plugin;
  plugin.name = "dialog";
  plugin.page_script = kPageScript;
  plugin.commands["message"] = [&app](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto message = args.string("message");
    auto title = args.optional_string("title");
    auto kind = args.optional_string("kind");
    if (!message) return message.error();
    if (!title) return title.error();
    if (!kind) return kind.error();
    // Shown without waiting: the page's alert() returns at once.
    GtkWidget* dialog = message_dialog(parent_of(app, call), message_type(kind.value()), GTK_BUTTONS_OK,
                                       message.value(), title.value());
    // Any response, be it the button or closing the dialog, destroys it; nobody else holds on to
    // it.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show_all(dialog);
    return Reply::value(nullptr);
  };
  plugin.commands["confirm"] = [&app](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto message = args.string("message");
    auto title = args.optional_string("title");
    if (!message) return message.error();
    if (!title) return title.error();
    GtkWidget* dialog = message_dialog(parent_of(app, call), GTK_MESSAGE_QUESTION, GTK_BUTTONS_OK_CANCEL,
                                       message.value(), title.value());
    // Only the OK button counts as yes; Cancel, Escape and closing the dialog all answer false.
    bool yes = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    gtk_widget_destroy(dialog);
    return Reply::value(yes);
  };
  plugin.commands["open"] = [&app](const Invocation& call) { return file_chooser(app, call, false); };
  plugin.commands["save"] = [&app](const Invocation& call) { return file_chooser(app, call, true); };
  return plugin;
}

}  // namespace vellorand::host
