/*
 * Checks the application's fixed settings against literal values: identity, main window, asset
 * scope, sidecars, updater and icon. The tests read one shared app_config() and change nothing, so
 * they can run in any order. The updater test goes furthest: it decodes the public key in two
 * base64 steps and checks its layout, so a damaged key shows up here. A release that changes the
 * version has to change the literals too.
 */
#include "configuration/app_config.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

namespace vellorand::config {
namespace {

TEST(AppConfig, IdentityAndMainWindow) {
  const auto& c = app_config();
  EXPECT_EQ(c.product_name, "Vellorand");
  EXPECT_EQ(c.version, "0.3.1");
  EXPECT_EQ(c.semver.major, 0u);
  EXPECT_EQ(c.semver.minor, 3u);
  EXPECT_EQ(c.semver.patch, 1u);
  EXPECT_FALSE(c.identifier.empty());
  EXPECT_EQ(c.package.name, "Vellorand");
  EXPECT_EQ(c.package.version, "0.3.1");

  ASSERT_EQ(c.windows.size(), 1u);
  const WindowConfig* w = c.window("main");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->title, "Vellorand");
  EXPECT_EQ(w->url, "index.html");
  EXPECT_EQ(w->width, 1400);
  EXPECT_EQ(w->height, 900);
  EXPECT_EQ(w->min_width, 960);
  EXPECT_EQ(w->min_height, 640);
  EXPECT_FALSE(w->max_width.has_value());
  EXPECT_FALSE(w->max_height.has_value());
  EXPECT_FALSE(w->drag_drop_enabled);
  EXPECT_TRUE(w->decorations);
  ASSERT_TRUE(w->background_color.has_value());
  EXPECT_EQ(w->background_color->r, 0x0a);
  EXPECT_EQ(w->background_color->g, 0x0a);
  EXPECT_EQ(w->background_color->b, 0x0c);
  EXPECT_EQ(w->background_color->a, 255);

  EXPECT_EQ(c.asset_protocol_scope, (std::vector<std::string>{"$APPDATA/projects/**", "$APPLOCALDATA/projects/**",
                                                              "$APPCACHE/card-stills/**"}));
  EXPECT_EQ(c.sidecars, (std::vector<std::string>{"binaries/ffmpeg", "binaries/node"}));
  EXPECT_TRUE(c.is_sidecar("binaries/node"));
  // The configured entry has to match in full, folder included; the bare program name is not
  // enough.
  EXPECT_FALSE(c.is_sidecar("node"));
  EXPECT_FALSE(c.csp.has_value());
}

TEST(AppConfig, UpdaterEndpointAndKey) {
  const auto& updater = app_config().plugin_settings("updater");
  EXPECT_EQ(updater["active"], true);
  ASSERT_EQ(updater["endpoints"].size(), 1u);
  std::string endpoint = updater_endpoint(updater["endpoints"][0].get<std::string>(), app_config().version);
  EXPECT_EQ(endpoint.rfind("https://", 0), 0u);
  EXPECT_NE(endpoint.find("/updates/linux-x86_64/0.3.1"), std::string::npos) << endpoint;
  EXPECT_TRUE(app_config().plugin_settings("store").is_null());

  // The key is a base64 minisign public-key file: a 56-character comment line and a 56-character key line.
  std::string pubkey = updater["pubkey"].get<std::string>();
  // Base64 turns 3 bytes into 4 characters, so the 114-byte file takes 114 / 3 * 4 = 152.
  EXPECT_EQ(pubkey.size(), 152u);
  // sodium_init returns 1 when the library was already set up, so success is anything from 0
  // upwards.
  ASSERT_GE(sodium_init(), 0);
  std::string file(200, '\0');
  size_t len = 0;
  ASSERT_EQ(sodium_base642bin(reinterpret_cast<unsigned char*>(file.data()), file.size(), pubkey.data(), pubkey.size(),
                              nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL),
            0);
  file.resize(len);
  ASSERT_EQ(file.size(), 114u);
  EXPECT_EQ(file[56], '\n');
  EXPECT_EQ(file[113], '\n');
  EXPECT_EQ(file.rfind("untrusted comment: ", 0), 0u);
  // The comment fills bytes 0 to 55 and its line end is byte 56, so the key line starts at 57 and
  // stops before the line end at 113. Its 56 characters decode to 42 bytes.
  std::string key_line = file.substr(57, 56);
  unsigned char key[42];
  ASSERT_EQ(sodium_base642bin(key, sizeof key, key_line.data(), key_line.size(), nullptr, &len, nullptr,
                              sodium_base64_VARIANT_ORIGINAL),
            0);
  EXPECT_EQ(len, 42u);
  EXPECT_EQ(key[0], 'E');
  EXPECT_EQ(key[1], 'd');
}

TEST(AppConfig, VersionParsing) {
  EXPECT_TRUE(parse_semver("0.3.1").has_value());
  EXPECT_TRUE(parse_semver("1.2.3-beta.1").has_value());
  // Too few or too many parts, a leading zero, letters and a trailing space are all refused, so
  // the text is not trimmed or repaired first.
  for (const char* bad : {"", "0.3", "0.3.1.4", "01.2.3", "a.b.c", "1.2.3 "}) EXPECT_FALSE(parse_semver(bad)) << bad;
}

TEST(AppConfig, DefaultIconIsOpaqueInsideAndClearAtCorners) {
  const auto& icon = default_window_icon();
  EXPECT_EQ(icon.size(), 4096u);
  EXPECT_EQ(icon[3], 0);                               // top-left corner lies outside the rounded square
  // Four bytes make a pixel and the last is its alpha. 4096 bytes are 1024 pixels, a square of 32
  // by 32, so row 16, column 4 is pixel 516 and its alpha is byte 2067.
  EXPECT_EQ(icon[(16 * kIconSize + 4) * 4 + 3], 255);  // left edge, middle row
}

}  // namespace
}  // namespace vellorand::config
