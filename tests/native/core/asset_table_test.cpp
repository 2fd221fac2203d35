// The packed asset table: built by the packer from a small web folder, then looked up and served.
#include "src/lib/assets/embedded_assets.hpp"
#include "src/lib/assets/page_server.hpp"
#include "tests/native/core/test_support.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

namespace vellorand::assets {
namespace {

using namespace vellorand::testing_support;

// Writes a small web folder to disk, runs the real packer on it and opens the result, so packer
// and reader are checked against each other. The map of keys to original bytes is the reference
// throughout: lookups, script hashes and served pages are all compared with it. Hashes are
// computed here independently with libsodium, which the fixture initialises before any test body
// runs. The last test needs no folder and feeds raw bytes straight to the reader.
std::string sha256_b64(const std::string& text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return b64;
}

class AssetTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // sodium_init returns 0 the first time and 1 once it is already initialised, which happens
    // here because SetUp runs for each test; only a negative value is a failure.
    ASSERT_GE(sodium_init(), 0);
    files_ = {
        {"/index.html", "<!doctype html><html lang=\"en\"><body>root</body></html>"},
        {"/assets/main-abc.js", "export const x = 1;\n" + std::string(5000, 'a')},
        {"/assets/editor-def.js", "export default function Editor() {}"},
        {"/assets/app.css", "body{color:red}"},
        {"/lottie/confetti.json", R"({"v":"5.7.0"})"},
        {"/backgrounds/x/_thumbs/a.jpg", std::string("\xff\xd8\xff\xe0", 4) + std::string(3000, '\x7f')},
        {"/docs/index.html", "<html>docs</html>"},
        {"/about.html", "<html>about</html>"},
        {"/blob", std::string("\x89PNG\r\n\x1a\n", 8) + "rest"},
        {"/empty.txt", ""},
    };
    // Brings the table to 310 keys, many differing in a single digit, so that lookups have to tell
    // close neighbours apart.
    for (int i = 0; i < 300; ++i) files_["/many/file-" + std::to_string(i) + ".json"] = "[" + std::to_string(i) + "]";
    // Keys start with a slash, so they are appended as text; joining them as paths would drop the
    // folder and write to the file system root.
    for (const auto& [key, bytes] : files_) write_file(web_.path().string() + key, bytes);
    auto result = run_program({VELLORAND_PACK_TOOL, web_.path().string(), pack_path()});
    ASSERT_EQ(result.exit_status, 0) << result.err;
    packed_ = read_file(pack_path());
    auto table = EmbeddedAssets::open(packed_);
    ASSERT_TRUE(table) << table.error().text;
    table_ = table.value();
  }
  std::string pack_path() const { return (out_.path() / "web.pack").string(); }

  TempDir web_, out_;
  std::map<std::string, std::string> files_;
  // Declared before table_ and so destroyed after it: the packed bytes outlive the table opened
  // over them.
  std::string packed_;
  EmbeddedAssets table_;
};

// The absent keys are near misses: another case, a shortened or lengthened name, no leading slash,
// one changed letter. The lookup has to compare whole keys exactly, and the route fallback of
// serve_page plays no part at this level.
TEST_F(AssetTableTest, EveryKeyIsFoundWithItsBytesAndNoOtherKeyIs) {
  EXPECT_EQ(table_.size(), files_.size());
  for (const auto& [key, bytes] : files_) {
    SCOPED_TRACE(key);
    auto got = table_.get(key);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, bytes);
  }
  for (const char* absent : {"/Index.html", "/index.htm", "/index.htmx", "index.html", "/assets/main-abd.js", "/", ""})
    EXPECT_FALSE(table_.get(absent)) << absent;
  // Text is compressed, photos are kept as they are.
  EXPECT_TRUE(table_.find("/assets/main-abc.js")->is_compressed);
  EXPECT_LT(table_.find("/assets/main-abc.js")->stored.size(), files_["/assets/main-abc.js"].size());
  EXPECT_FALSE(table_.find("/backgrounds/x/_thumbs/a.jpg")->is_compressed);
}

TEST_F(AssetTableTest, ScriptHashesCoverExactlyTheScriptModules) {
  // Hashed from the original text, although main-abc.js is stored compressed: a browser checks a
  // script's hash against the bytes it receives after decoding.
  std::vector<std::string> expected = {"'sha256-" + sha256_b64(files_["/assets/editor-def.js"]) + "'",
                                       "'sha256-" + sha256_b64(files_["/assets/main-abc.js"]) + "'"};
  auto hashes = table_.script_hashes();
  // Both lists are sorted, so the order in which the table reports its hashes does not matter.
  std::sort(hashes.begin(), hashes.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(hashes, expected);
  // 32 digest bytes make 44 base64 characters; with "sha256-" (7) and the two quotes that is 53.
  for (const auto& h : hashes) EXPECT_EQ(h.size(), 53u);
}

// Covers the ways a path finds its key: directly, after percent-decoding, as a page name without
// .html, as a folder with its own index, or by falling back to the root document. The blob has no
// extension, so its type cannot come from its name.
TEST_F(AssetTableTest, PagesFallBackToTheDocumentWithTheirContentType) {
  struct Case {
    const char* path;
    const char* key;
    const char* type;
  } cases[] = {
      {"/", "/index.html", "text/html"},
      {"", "/index.html", "text/html"},
      {"/projects", "/index.html", "text/html"},
      {"/editor/abc", "/index.html", "text/html"},
      {"/record-controls/", "/index.html", "text/html"},
      {"/about", "/about.html", "text/html"},
      {"/docs", "/docs/index.html", "text/html"},
      {"/assets/main-abc.js", "/assets/main-abc.js", "text/javascript"},
      {"/assets/app.css", "/assets/app.css", "text/css"},
      {"/lottie/confetti.json", "/lottie/confetti.json", "application/json"},
      {"/backgrounds/x/_thumbs/a.jpg", "/backgrounds/x/_thumbs/a.jpg", "image/jpeg"},
      {"/many/file%2D7.json", "/many/file-7.json", "application/json"},
      {"/blob", "/blob", "image/png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto page = serve_page(table_, c.path);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.key, c.key);
    EXPECT_EQ(page.content_type, c.type);
    EXPECT_EQ(page.body.bytes, files_[c.key]);
  }
  // An empty table has no document to fall back to, so even a route gets 404.
  EXPECT_EQ(serve_page(EmbeddedAssets(), "/projects").status, 404);
}

// A script or data request answered with HTML and status 200 would hide the missing file from the
// page. The dot decides only where an extension follows it in the last segment: "/.well" begins
// with it, "abc." ends with it, and "/v1.2/projects" has it in an earlier segment.
TEST_F(AssetTableTest, MissingFilesAreNotAnsweredWithTheDocument) {
  for (const char* path : {"/lottie/does-not-exist.json", "/assets/main-abd.js", "/favicon.ico", "/docs/x.html",
                           "/many/file%2Dnone.json"}) {
    SCOPED_TRACE(path);
    auto page = serve_page(table_, path);
    EXPECT_EQ(page.status, 404);
    EXPECT_TRUE(page.body.bytes.empty());
  }
  // Route names with a dot that is not an extension still reach the document.
  for (const char* path : {"/.well", "/editor/abc.", "/v1.2/projects"})
    EXPECT_EQ(serve_page(table_, path).key, "/index.html") << path;
}

TEST(AssetTable, DamagedTablesAreRefused) {
  EXPECT_TRUE(EmbeddedAssets::open(""));
  EXPECT_FALSE(EmbeddedAssets::open("short"));
  // Long enough not to be a mere stub, yet still refused: length alone does not make a table
  // valid.
  EXPECT_FALSE(EmbeddedAssets::open(std::string(64, 'x')));
}

}  // namespace
}  // namespace vellorand::assets
