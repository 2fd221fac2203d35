#include "src/host/closed_connections.hpp"

#include <sys/socket.h>

#include <cerrno>

namespace vellorand::host {
namespace {

// Runs while the connection waits for its next request. Data means the next request, which the
// server reads itself; end of stream or an error means the client has gone.
gboolean on_idle_connection(GSocket* socket, GIOCondition, gpointer) {
  if (g_socket_is_closed(socket)) return G_SOURCE_REMOVE;
  char byte = 0;
  ssize_t n = recv(g_socket_get_fd(socket), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) return G_SOURCE_REMOVE;
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return G_SOURCE_CONTINUE;
  // Through the socket object, so the server's later calls on it fail as "closed" and never reach
  // a descriptor number that has been handed out again.
  g_socket_close(socket, nullptr);
  return G_SOURCE_REMOVE;
}

// After the request has been handled the server has either closed the connection (not kept alive)
// or waits on it for the next request: only the second is watched.
gboolean watch_connection(gpointer data) {
  auto* socket = static_cast<GSocket*>(data);
  if (g_socket_is_closed(socket)) return G_SOURCE_REMOVE;
  GSource* source = g_socket_create_source(socket, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), nullptr);
  g_source_set_callback(source, G_SOURCE_FUNC(on_idle_connection), g_object_ref(socket), g_object_unref);
  g_source_attach(source, g_main_context_get_thread_default());
  g_source_unref(source);
  return G_SOURCE_REMOVE;
}

void on_request_finished(SoupServer*, SoupServerMessage* msg, gpointer) {
  GSocket* socket = soup_server_message_get_socket(msg);
  if (!socket) return;
  GSource* later = g_idle_source_new();
  g_source_set_callback(later, watch_connection, g_object_ref(socket), g_object_unref);
  g_source_attach(later, g_main_context_get_thread_default());
  g_source_unref(later);
}

}  // namespace

void close_connections_clients_closed(SoupServer* server) {
  g_signal_connect(server, "request-finished", G_CALLBACK(on_request_finished), nullptr);
}

}  // namespace vellorand::host
