#pragma once
// The asset protocol answered over loopback HTTP for the desktop app's media: WebKitGTK plays
// <video>/<audio> only from http(s) and blob: addresses, never from a custom scheme. Every path
// starts with a per-run secret, and only the app's own pages may ask (see AssetServer::token).
#include "src/lib/assets/asset_request.hpp"

#include <string>
#include <vector>

namespace vellorand::assets {

// A fresh secret for one run: 32 random bytes from the kernel as 64 hex digits. Any thread.
std::string make_loopback_token();

// The media server's rules: a fresh token, CORS for the app's pages, and one range answered to its
// end: GStreamer's web source reads the end of a range answer as the end of the file and never asks
// for the rest, so a cut answer ends playback early after a seek. The body is a slice of the mapped
// file, so a long range costs no memory.
AssetServer loopback_asset_server(std::vector<std::string> scope, std::string page_origin);

}  // namespace vellorand::assets
