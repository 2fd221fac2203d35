// The desktop app's font set-up against the built font folder (make build writes dist/fonts,
// reached from the checkout as resources/fonts): fontconfig in this process must resolve the text
// styles' font names to the shipped look-alikes.
#include "src/host/desktop/app_fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using vellorand::host::read_generic_fonts;
using vellorand::host::use_app_fonts;

namespace {

// Points fontconfig at the checkout's font folder through use_app_fonts, then asks fontconfig
// itself which family it would pick for a name. The environment variable and fontconfig's current
// configuration belong to the whole process, so the tests share them, and each sets up what it
// needs before it looks anything up. The last test covers a folder without fonts.
const fs::path kCheckout = VELLORAND_SOURCE_DIR;

// Runs the usual fontconfig lookup: the configuration's rules edit the pattern, defaults fill in
// the rest, and the best match is read back. The null config means the process's current one, so
// use_app_fonts has to come first. Returns an empty string when nothing matches.
std::string matched_family(const std::string& name) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  std::string family;
  FcChar8* value = nullptr;
  // The string belongs to the font pattern, so it is copied before that pattern is destroyed.
  if (font && FcPatternGetString(font, FC_FAMILY, 0, &value) == FcResultMatch) family = reinterpret_cast<char*>(value);
  if (font) FcPatternDestroy(font);
  FcPatternDestroy(pattern);
  return family;
}

class AppFonts : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kCheckout / "resources/fonts/fonts.conf")) << "the font folder is not built: run make build";
  }
};

TEST_F(AppFonts, FontNamesOfTheTextStylesResolveToTheShippedFaces) {
  setenv("FONTCONFIG_FILE", "/nonexistent/fonts.conf", 1);  // the app replaces whatever was set
  ASSERT_TRUE(use_app_fonts(kCheckout));
  // The expected path is canonical because resources/fonts may be reached through a link; an
  // unresolved path would then differ as text.
  EXPECT_EQ(fs::path(std::getenv("FONTCONFIG_FILE")), fs::canonical(kCheckout / "resources/fonts/fonts.conf"));

  const std::pair<const char*, const char*> cases[] = {
      {"-apple-system", "Inter"},
      {"SF Pro Display", "Inter Display"},
      {"Impact", "Anton"},
      {"Futura", "Jost"},
      {"Bebas Neue", "Bebas Neue"},
      {"Avenir Next Condensed", "Barlow Condensed"},
      {"Arial Rounded MT Bold", "Nunito"},
      {"Georgia", "Gelasio"},
      {"Didot", "Bodoni Moda"},
      {"Cooper Black", "Caprasimo"},
      {"ui-monospace", "DejaVu Sans Mono"},
      {"Eurostile", "Michroma"},
      {"Marker Felt", "Permanent Marker"},
      {"Trebuchet MS", "Fira Sans"},
      {"Helvetica", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"emoji", "Noto Color Emoji"},
      {"No Such Family", "Inter"},
  };
  for (const auto& [name, family] : cases) EXPECT_EQ(matched_family(name), family) << name;
}

TEST_F(AppFonts, EveryGenericFamilyIsAShippedFace) {
  ASSERT_TRUE(use_app_fonts(kCheckout));
  auto generic = read_generic_fonts(kCheckout);
  ASSERT_TRUE(generic);
  for (const std::string* family : {&generic->standard, &generic->sans_serif, &generic->serif, &generic->fixed,
                                    &generic->cursive, &generic->fantasy, &generic->pictograph}) {
    ASSERT_FALSE(family->empty());
    // A name that resolves to itself is an installed face; a missing one would come back as some
    // substitute family.
    EXPECT_EQ(matched_family(*family), *family);
  }
}

TEST(AppFontsMissing, WithoutAFontFolderTheEnvironmentStaysAsItWas) {
  const fs::path empty = fs::temp_directory_path() / "vellorand-no-fonts";
  fs::create_directories(empty);
  // A known value is set first, as an earlier test in the same process may have left its own
  // behind.
  setenv("FONTCONFIG_FILE", "/etc/fonts/fonts.conf", 1);
  EXPECT_FALSE(use_app_fonts(empty));
  EXPECT_STREQ(std::getenv("FONTCONFIG_FILE"), "/etc/fonts/fonts.conf");
  EXPECT_FALSE(read_generic_fonts(empty));
}

}  // namespace
