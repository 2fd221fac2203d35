/*
 * Picks a content type in two steps: the lower-cased extension is looked up in a fixed table, and
 * when no row matches, the leading bytes are compared with known signatures. The extension wins
 * even where the contents disagree, so PNG bytes named "a.jpg" are reported as image/jpeg. Bytes
 * that match no signature are reported as application/octet-stream.
 */
#include "src/lib/assets/content_type.hpp"

#include <algorithm>
#include <cctype>

namespace vellorand::assets {
namespace {

struct Known {
  std::string_view extension;
  std::string_view type;
};

// Extensions are written in lower case and without the dot, because they are compared with the
// output of lower_extension; a row in capitals would never match.
constexpr Known kByExtension[] = {
    {"html", "text/html"},   {"htm", "text/html"},         {"js", "text/javascript"},   {"mjs", "text/javascript"},
    {"css", "text/css"},     {"json", "application/json"}, {"svg", "image/svg+xml"},    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},  {"png", "image/png"},         {"gif", "image/gif"},        {"webp", "image/webp"},
    {"ico", "image/x-icon"}, {"mp4", "video/mp4"},         {"webm", "video/webm"},      {"mov", "video/quicktime"},
    {"mp3", "audio/mpeg"},   {"wav", "audio/wav"},         {"m4a", "audio/mp4"},        {"ogg", "audio/ogg"},
    {"woff", "font/woff"},   {"woff2", "font/woff2"},      {"ttf", "font/ttf"},         {"otf", "font/otf"},
    {"txt", "text/plain"},   {"wasm", "application/wasm"}, {"map", "application/json"}, {"csv", "text/csv"},
};

// A dot before the last slash belongs to a folder, so "/a.b/readme" has no extension, and
// "/x/data.tar.gz" gives "gz". A trailing dot gives an empty string, which no row of the table
// holds.
std::string lower_extension(std::string_view path) {
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(path.substr(dot + 1));
  // The parameter is unsigned because std::tolower is undefined for the negative values that bytes
  // above 127 can have as plain char.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

std::string sniff(std::string_view b) {
  auto starts = [&](std::string_view sig) { return b.substr(0, sig.size()) == sig; };
  if (starts("\x89PNG\r\n\x1a\n")) return "image/png";
  if (starts("\xff\xd8\xff")) return "image/jpeg";
  if (starts("GIF87a") || starts("GIF89a")) return "image/gif";
  if (starts("RIFF") && b.substr(8, 4) == "WEBP") return "image/webp";
  // An MP4 file begins with the four-byte size of its first box, so the marker is looked for at
  // offset 4.
  if (b.size() >= 8 && b.substr(4, 4) == "ftyp") return "video/mp4";
  if (starts("ID3")) return "audio/mpeg";
  if (starts("\x1a\x45\xdf\xa3")) return "video/webm";
  if (starts("%PDF-")) return "application/pdf";
  // Text formats may follow blank space, so it is skipped for them; the binary signatures above
  // are compared at fixed offsets.
  size_t i = 0;
  while (i < b.size() && std::isspace(static_cast<unsigned char>(b[i]))) ++i;
  std::string_view text = b.substr(i);
  if (text.starts_with("<!DOCTYPE html") || text.starts_with("<!doctype html") || text.starts_with("<html"))
    return "text/html";
  if (text.starts_with("<svg") || text.starts_with("<?xml")) return "image/svg+xml";
  if (text.starts_with("{") || text.starts_with("[")) return "application/json";
  return "application/octet-stream";
}

}  // namespace

std::string content_type_for(std::string_view path, std::string_view leading_bytes) {
  std::string ext = lower_extension(path);
  for (const auto& known : kByExtension)
    if (known.extension == ext) return std::string(known.type);
  return sniff(leading_bytes);
}

}  // namespace vellorand::assets
