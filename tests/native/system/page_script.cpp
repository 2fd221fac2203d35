/*
 * Turns WebKit's asynchronous answers into blocking calls for the tests. Both functions hand
 * WebKit a callback that sets a flag, then iterate the default main context on the calling thread
 * until the flag is set or the 30-second deadline is found to have passed. A script's failure or a
 * timeout comes back as text, not as an exception.
 */
#include "tests/native/system/page_script.hpp"

namespace vellorand::host {

std::string run_in_page(PageRun& run, const std::string& body) {
  // A PageRun is reused: with the flag still true from the last script, the loop below would end
  // at once and return the old result.
  run.done = false;
  webkit_web_view_call_async_javascript_function(
      run.view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* r = static_cast<PageRun*>(data);
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value) {
          gchar* text = jsc_value_to_string(value);
          r->result = text;
          g_free(text);
          g_object_unref(value);
        } else {
          r->result = std::string("script error: ") + error->message;
          g_error_free(error);
        }
        r->done = true;
      },
      &run);
  auto deadline = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
  while (!run.done && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
  return run.done ? run.result : "timed out";
}

bool wait_for_load(WebKitWebView* view) {
  bool loaded = false;
  gulong handler =
      g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer flag) {
                         if (e == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(flag) = true;
                       }),
                       &loaded);
  auto deadline = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
  while (!loaded && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
  // The handler writes to a local of this frame, so it must be gone before the return.
  g_signal_handler_disconnect(view, handler);
  return loaded;
}

}  // namespace vellorand::host
