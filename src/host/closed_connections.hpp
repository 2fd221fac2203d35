#pragma once
// Keep-alive connections of a loopback HTTP server, closed once their client has gone.
#include <libsoup/soup.h>

namespace vellorand::host {

// Main thread, once per server. libsoup keeps a finished keep-alive connection open after its
// client has closed it (CLOSE_WAIT) and holds its descriptor until the server is freed; this
// watches each connection between requests and closes it when the client has hung up.
void close_connections_clients_closed(SoupServer* server);

}  // namespace vellorand::host
