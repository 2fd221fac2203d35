/*
 * Serves the application's own URI schemes to its web views and sets up the web context they run
 * in. register_schemes() binds one handler to each scheme: on_page for the embedded pages, on_ipc
 * for commands and on_asset for asset requests. All three answer through finish(), or through
 * finish_error() when an exception is caught. Only on_ipc may answer after it has returned, since
 * a command's reply can arrive later. The script-dialog handler is separate and is connected to
 * each view on its own.
 */
#include "src/host/desktop/wk_schemes.hpp"

#include "src/host/desktop/desktop_app.hpp"
#include "src/lib/gbytes.hpp"
#include "src/lib/glib_ptr.hpp"
#include "src/lib/assets/asset_request.hpp"
#include "src/lib/assets/page_server.hpp"
#include "src/lib/ipc/http_call.hpp"
#include "src/lib/texts.hpp"

#include <libsoup/soup.h>

#include <cstring>
#include <optional>

namespace vellorand::host {
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Takes ownership of bytes, so callers hand over a fresh reference and must not release it. The
// stream holds its own reference, which keeps the data alive while WebKit reads it after this
// function returns.
void finish(WebKitURISchemeRequest* request, int status, const std::string& content_type, GBytes* bytes,
            const Headers& headers) {
  GBytesPtr owned_bytes(bytes);
  GRef<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  GRef<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), gint64(g_bytes_get_size(bytes))));
  webkit_uri_scheme_response_set_status(response.get(), guint(status), nullptr);
  if (!content_type.empty()) webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  SoupMessageHeaders* out = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Replacing means a name that occurs twice in the list keeps only its last value.
  for (const auto& [name, value] : headers) soup_message_headers_replace(out, name.c_str(), value.c_str());
  // The page reads the type from the headers; the response's own content type does not reach them.
  if (!content_type.empty()) soup_message_headers_replace(out, "Content-Type", content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), out);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Takes over the error and frees it on return, so callers can pass a newly made one directly.
void finish_error(WebKitURISchemeRequest* request, GError* error) {
  GErrorPtr owned(error);
  webkit_uri_scheme_request_finish_error(request, owned.get());
}

std::string origin_of(const char* uri) {
  if (!uri) return {};
  std::string_view u = uri;
  auto scheme_end = u.find("://");
  if (scheme_end == std::string_view::npos) return {};
  auto host_end = u.find('/', scheme_end + 3);
  return std::string(u.substr(0, host_end));
}

// The request body, or nothing once it grows past `limit` (the rest is never held).
std::optional<std::string> read_body(WebKitURISchemeRequest* request, std::size_t limit) {
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  std::string body;
  // A request without a body counts as an empty one; nothing is returned only when the limit is
  // passed.
  if (!stream) return body;
  char buffer[65536];
  bool too_large = false;
  for (;;) {
    gssize n = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr);
    if (n <= 0) break;
    // Checked before appending, so the string never exceeds the limit, while a body of exactly
    // that size is accepted. With a limit of 100000 and two full reads of 65536, the second would
    // make 131072 and is dropped.
    if (body.size() + size_t(n) > limit) {
      too_large = true;
      break;
    }
    body.append(buffer, size_t(n));
  }
  // WebKit hands the stream over to the caller, so it is released here on both outcomes.
  g_object_unref(stream);
  if (too_large) return std::nullopt;
  return body;
}

// Pages and commands live under different schemes, so the web view treats a command call as
// cross-origin. Both the preflight and the real answer need these headers, and a new custom
// request header must be listed here or the preflight fails.
const Headers& cors_headers() {
  static const Headers headers = {
      {"Access-Control-Allow-Origin", kAppOrigin},
      {"Access-Control-Allow-Methods", "POST, OPTIONS"},
      {"Access-Control-Allow-Headers",
       std::string("Content-Type, ") + ipc::kWindowHeader + ", " + ipc::kInvokeArgsHeader},
  };
  return headers;
}

// Runs one command call: identify the caller, check that the command is admitted, read the body,
// then dispatch. Refusals are sent as ordinary HTTP answers, so the page gets a message instead of
// a network error. Exceptions must not travel into WebKit's C code, so they are turned into a
// failed request.
void on_ipc(WebKitURISchemeRequest* request, gpointer data) noexcept {
  auto& app = *static_cast<DesktopApp*>(data);
  try {
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // The preflight carries no command to run, so it is answered with the headers alone.
    if (method && std::strcmp(method, "OPTIONS") == 0) {
      finish(request, 204, "", g_bytes_new(nullptr, 0), cors_headers());
      return;
    }
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    ipc::HttpCall call;
    std::string_view path = webkit_uri_scheme_request_get_path(request);
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    call.encoded_command = path;
    // The window is the web view that sent the call, whatever the page claims.
    call.window = app.label_of(view);
    // Read from the view's current address, not from a header of the request. Without a view the
    // origin is empty.
    call.origin = origin_of(view ? webkit_web_view_get_uri(view) : nullptr);
    if (headers) {
      if (const char* type = soup_message_headers_get_one(headers, "Content-Type")) call.content_type = type;
      if (const char* args = soup_message_headers_get_one(headers, ipc::kInvokeArgsHeader)) call.invoke_args = args;
    }
    // g_bytes_new copies the body, so the answer may be a temporary.
    auto reply = [&](const ipc::HttpAnswer& answer) {
      finish(request, answer.status, answer.content_type, g_bytes_new(answer.body.data(), answer.body.size()),
             cors_headers());
    };
    // A call that cannot run is answered before its body is read.
    auto command = ipc::command_of(call.encoded_command);
    if (!command) return reply(ipc::http_refusal(texts::command_not_found(std::string(call.encoded_command))));
    if (auto admitted = app.core().dispatcher().admit(*command, ipc::calling_window(call.window), call.origin);
        !admitted)
      return reply(ipc::http_refusal(admitted.error().text));
    // The limit depends on the content type, so call.content_type must be filled in before this
    // point.
    auto body = read_body(request, ipc::body_limit(call.content_type));
    if (!body) return reply(ipc::http_refusal(texts::body_too_large(*command, ipc::body_limit(call.content_type))));
    call.body = std::move(*body);
    auto invocation = ipc::invocation_from_http(std::move(call));
    if (!invocation) return reply(ipc::http_refusal(invocation.error().text));
    // The answer may come later, from a lane: the request stays referenced until it is finished.
    g_object_ref(request);
    // Copied first, because the invocation is moved away in the next statement and the callback
    // still needs the name.
    std::string name = invocation.value().command;
    // The callback balances the reference taken above, so it has to run exactly once for each
    // dispatched call. It holds app by reference, which means app must outlive pending answers.
    app.core().dispatch(std::move(invocation.value()), [request, &app, name](ipc::Reply answer) {
      app.command_answered(name, answer.ok);
      ipc::HttpAnswer http = ipc::http_answer(answer);
      finish(request, http.status, http.content_type, g_bytes_new(http.body.data(), http.body.size()), cors_headers());
      g_object_unref(request);
    });
  } catch (const std::exception& e) {
    finish_error(request, g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, e.what()));
  }
}

// The path is passed on with its leading slash, unlike in the other two handlers.
void on_page(WebKitURISchemeRequest* request, gpointer data) noexcept {
  auto& app = *static_cast<DesktopApp*>(data);
  try {
    auto page = assets::serve_page(app.table(), webkit_uri_scheme_request_get_path(request));
    // A missing file answers its status with an empty body, as the test host does.
    finish(request, page.status, page.content_type, bytes_of(page.body), {{"Access-Control-Allow-Origin", kAppOrigin}});
  } catch (const std::exception& e) {
    finish_error(request, g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, e.what()));
  }
}

// Keeps a missing header apart from an empty one: the first gives no value, the second an empty
// string.
std::optional<std::string> request_header(SoupMessageHeaders* headers, const char* name) {
  const char* value = headers ? soup_message_headers_get_one(headers, name) : nullptr;
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void on_asset(WebKitURISchemeRequest* request, gpointer data) noexcept {
  auto& app = *static_cast<DesktopApp*>(data);
  try {
    std::string_view path = webkit_uri_scheme_request_get_path(request);
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    SoupMessageHeaders* in = webkit_uri_scheme_request_get_http_headers(request);
    // A request without a method counts as GET. The path is only a view into the request's own
    // text, which stays valid because the answer is made before this handler returns.
    assets::AssetRequest asked{method ? method : "GET", path, request_header(in, "Origin"),
                               request_header(in, "Referer"), request_header(in, "Range")};
    auto response =
        assets::answer_asset_request(asked, {app.core().asset_scope(), kAppOrigin, "", assets::kMaxRangeBytes});
    Headers headers = response.headers;
    std::string type;
    // finish() takes the type as a separate argument and writes it to both the response and the
    // headers, so it is lifted out of the list here. Erasing invalidates the iterator, so the loop
    // has to stop at once.
    for (auto it = headers.begin(); it != headers.end(); ++it)
      if (it->first == "Content-Type") {
        type = it->second;
        headers.erase(it);
        break;
      }
    finish(request, response.status, type, bytes_of(response.body), headers);
  } catch (const std::exception& e) {
    finish_error(request, g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, e.what()));
  }
}

// Replaces only the dialog behind prompt(). Returning FALSE leaves the other kinds to WebKit's own
// dialogs, and TRUE says this one has been dealt with. gtk_dialog_run spins a nested main loop, so
// other events keep being handled while the prompt is open.
gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer) noexcept {
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_PROMPT) return FALSE;
  // For a view that sits in no window GTK returns the topmost widget, which need not be a window,
  // hence the check before it is used as parent.
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GtkWidget* box =
      gtk_dialog_new_with_buttons("", GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, GTK_DIALOG_MODAL,
                                  "_Cancel", GTK_RESPONSE_CANCEL, "_OK", GTK_RESPONSE_OK, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(box));
  GtkWidget* label = gtk_label_new(webkit_script_dialog_get_message(dialog));
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), webkit_script_dialog_prompt_get_default_text(dialog));
  // Together with the default response set above, this makes Enter in the text field act as OK.
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_container_set_border_width(GTK_CONTAINER(area), 12);
  gtk_box_set_spacing(GTK_BOX(area), 8);
  gtk_container_add(GTK_CONTAINER(area), label);
  gtk_container_add(GTK_CONTAINER(area), entry);
  gtk_widget_show_all(box);
  // Cancelling leaves the text unset, so the page's prompt() answers null.
  if (gtk_dialog_run(GTK_DIALOG(box)) == GTK_RESPONSE_OK)
    webkit_script_dialog_prompt_set_text(dialog, gtk_entry_get_text(GTK_ENTRY(entry)));
  // Destroyed only after the text has been handed over, because the string returned by the entry
  // belongs to the entry.
  gtk_widget_destroy(box);
  return TRUE;
}

}  // namespace

// Keeps site data and cache in two subfolders of the given folder. The returned context belongs to
// the caller.
WebKitWebContext* make_app_web_context(const std::filesystem::path& folder) {
  std::string data = (folder / "data").string(), cache = (folder / "cache").string();
  GRef<WebKitWebsiteDataManager> manager(webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  std::string cookies = (folder / "data" / "cookies.sqlite").string();
  // Cookies need a store of their own: without this call WebKit keeps them in memory and they are
  // gone after the process ends.
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager.get()),
                                               cookies.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  return webkit_web_context_new_with_website_data_manager(manager.get());
}

// The web context must exist already, and the schemes have to be registered before a view loads
// one of their addresses. The handlers keep a plain pointer to app, so app must outlive the
// context.
void register_schemes(DesktopApp& app) {
  WebKitWebContext* context = app.web_context();
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  for (const char* scheme : {kAppScheme, kIpcScheme, kAssetScheme}) {
    // Marked secure so that pages may use features limited to secure contexts and mix these
    // schemes without mixed-content blocking. Marked CORS-enabled so that a page of one scheme can
    // send cross-origin requests to another.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  }
  webkit_web_context_register_uri_scheme(context, kAppScheme, on_page, &app, nullptr);
  webkit_web_context_register_uri_scheme(context, kIpcScheme, on_ipc, &app, nullptr);
  webkit_web_context_register_uri_scheme(context, kAssetScheme, on_asset, &app, nullptr);
}

// Needed once for each view, whereas the schemes are registered once for the shared context; a
// second connection on the same view would add a second handler.
void connect_script_dialogs(WebKitWebView* view) {
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), nullptr);
}

}  // namespace vellorand::host
