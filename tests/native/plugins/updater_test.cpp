/*
 * Tests the updater from signature check to replaced folder, with keys, packages and manifests
 * made on the spot. The signature tests call the parser and verifier directly, and the install
 * tests hand archives to install_package. Between them, the flow tests run the whole plugin
 * against a local HTTPS server: a check reads the manifest, the install command fetches the
 * package, and the outcome arrives as an event. Refusal tests look at the disk as well as the
 * message, because a refused update must leave the installed tree as it was and no working files
 * beside it.
 */
#include "configuration/app_config.hpp"
#include "src/lib/plugins/updater.hpp"
#include "src/lib/plugins/updater_install.hpp"
#include "src/lib/plugins/updater_signature.hpp"

#include "tests/native/plugins/test_app.hpp"
#include "tests/native/plugins/update_server.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

namespace vellorand::updater {
namespace {
using namespace vellorand::testing;
namespace fs = std::filesystem;

std::string base64(const std::string& bytes) {
  // The length macro counts the closing zero byte that sodium writes, and the resize below drops
  // it. Three input bytes give a length of 5, of which 4 are text.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

// Makes missing parent folders, so tests can write a nested path in one call. The file is closed
// when the statement ends and can be read straight after.
void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as an empty string, so a comparison with expected text fails without an
// exception.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A key pair made here, and minisign files of its public half and of signatures.
struct TestKey {
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  // Exactly eight bytes: the id sits at a fixed place between the two-letter algorithm mark and
  // the key or signature.
  std::string id = "12345678";
  TestKey() {
    // sodium_init answers 1 when the library is already set up, as it is for the second key in a
    // process, so just a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("sodium");
    crypto_sign_keypair(pk, sk);
  }
  std::string public_file() const {
    // The encoded line holds 2 + 8 + 32 = 42 bytes: the mark, the id and the public key.
    return "untrusted comment: test\n" + base64("Ed" + id + std::string(reinterpret_cast<const char*>(pk), 32)) + "\n";
  }
  std::string sign(const std::string& m) const {
    std::string sig(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(m.data()), m.size(), sk);
    return sig;
  }
  std::string signature(const std::string& data, bool prehashed, const std::string& comment = "file:p") const {
    std::string message = data;
    // There are two forms of signature. "Ed" signs the data itself, and "ED" signs its 64-byte
    // BLAKE2b hash, so the mark has to agree with what was signed.
    if (prehashed) {
      message.assign(crypto_generichash_BYTES_MAX, '\0');
      crypto_generichash(reinterpret_cast<unsigned char*>(message.data()), message.size(),
                         reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
    }
    std::string sig = sign(message);
    // The second signature covers the first one followed by the trusted comment. That ties the
    // comment to this signature, so it can be neither edited nor moved to another one.
    return "untrusted comment: sig\n" + base64((prehashed ? "ED" : "Ed") + id + sig) + "\ntrusted comment: " + comment +
           "\n" + base64(sign(sig + comment)) + "\n";
  }
};

TEST(UpdaterSignature, TheConfiguredPublicKeyParses) {
  TestApp app;
  auto settings = plugins::default_updater_settings(app.paths());
  EXPECT_TRUE(parse_public_key(settings.public_key)) << parse_public_key(settings.public_key).error().text;
  EXPECT_TRUE(settings.endpoint.starts_with("https://"));
  // The running version is the last part of the address, so the expectation follows the
  // configuration when the version changes.
  EXPECT_TRUE(settings.endpoint.ends_with("/updates/linux-x86_64/" + config::app_config().version))
      << settings.endpoint;
}

TEST(UpdaterSignature, AcceptsOnlyTheSignedFileWithItsComment) {
  TempDir dir;
  TestKey key;
  auto parsed = parse_public_key(key.public_file());
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parse_public_key(base64(key.public_file())));  // as the build setting holds it
  write(dir.path / "p", "package bytes");

  for (bool prehashed : {false, true}) {
    std::string good = key.signature("package bytes", prehashed);
    EXPECT_TRUE(verify_file(*parsed, dir.path / "p", good)) << prehashed;
    // This signature is well formed and made with the right key, but for other content, so the
    // mismatch with the file is what gets it refused.
    EXPECT_FALSE(verify_file(*parsed, dir.path / "p", key.signature("other bytes", prehashed)));
    std::string altered = good;
    // Swaps the comment for one of equal length and leaves both signatures alone. The package
    // still matches its signature, so the refusal has to come from the one over the comment.
    altered.replace(altered.find("file:p"), 6, "file:q");
    EXPECT_FALSE(verify_file(*parsed, dir.path / "p", altered));
  }
  TestKey other;
  // With equal ids the key cannot be turned down by its id, so the check has to reach the
  // signature itself, as the expected message shows.
  other.id = key.id;  // same id, another key
  auto refused = verify_file(*parsed, dir.path / "p", other.signature("package bytes", true));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text, "the update package's signature is not valid: the package does not match it");
  EXPECT_FALSE(verify_file(*parsed, dir.path / "p", "not a signature"));
}

// A gzip tar of a tree holding `files`, made as a release is: `tar -C tree .`.
std::string package_of(const fs::path& dir, const std::map<std::string, std::string>& files) {
  // Numbers the trees, so two packages made in one folder do not mix their files: tree-1 and
  // tree-1.tar.gz, then tree-2 and tree-2.tar.gz.
  static int count = 0;
  fs::path tree = dir / ("tree-" + std::to_string(++count));
  for (const auto& [name, text] : files) write(tree / name, text);
  fs::path archive = tree.string() + ".tar.gz";
  // An EXPECT because the ASSERT macros return without a value and cannot be used in a function
  // that returns a string.
  EXPECT_EQ(std::system(("tar -czf '" + archive.string() + "' -C '" + tree.string() + "' .").c_str()), 0);
  return read(archive);
}

// The updater plugin of an installation at version 0.3.1, asking a local HTTPS server for updates.
class UpdaterFlow : public ::testing::Test {
 protected:
  UpdaterFlow() {
    // The content of version.txt shows which tree is in place: it stays 0.3.1 until an install
    // replaces the folder.
    write(root / "version.txt", "0.3.1");
    plugin = plugins::make_updater_plugin(
        app, plugins::UpdaterSettings{server.url + "/manifest", key.public_file(), "0.3.1", root, server.ca_file});
  }

  std::string manifest(const std::string& version, const std::string& url, const std::string& signature) {
    return Json{{"version", version}, {"notes", "n"}, {"url", url}, {"signature", signature}}.dump();
  }
  // Offers `package` as `version`, signed with `comment` as its trusted comment.
  void offer(const std::string& version, const std::string& package, const std::string& comment) {
    // The signature is made over the very bytes served as the package, so the offer is sound apart
    // from what the version or the comment says. A test can replace either answer afterwards.
    server.set("/manifest", {200, manifest(version, server.url + "/package", key.signature(package, true, comment))});
    server.set("/package", {200, package});
  }
  // Runs `command` and answers its last event: {"event": "Checked"|"Installed"|"Error", "payload"}.
  Json run(const std::string& command) {
    // A fresh id for each command gives it its own event name, updater:1, then updater:2, so
    // events left from an earlier command are not taken for this one's result.
    std::string id = std::to_string(++calls);
    auto reply = call(plugin, command, {{"eventId", id}});
    EXPECT_TRUE(reply.ok) << error_text(reply);
    Json last;
    // The reply just says that the command was accepted; the result comes later as an event. Each
    // wake scans the whole list again and skips the progress events. After a timeout the null
    // value is returned, which matches no expected event.
    EXPECT_TRUE(app.wait_for([&](const std::vector<SentEvent>& events) {
      for (const auto& e : events)
        if (e.event == "updater:" + id && e.payload["event"] != "Started" && e.payload["event"] != "Progress" &&
            e.payload["event"] != "Finished")
          last = e.payload;
      return !last.is_null();
    }));
    return last;
  }
  std::string installed() { return read(root / "version.txt"); }
  // Lists everything next to the installation, so a leftover download or half-unpacked folder
  // shows up as an extra name.
  std::vector<std::string> beside_root() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root.parent_path())) names.push_back(e.path().filename());
    return names;
  }

  // The order of these members matters. The server writes its certificate into dir and is built
  // after it, and destruction runs the other way: the plugin goes before the server and the app,
  // and the folder goes last.
  TempDir dir;
  TestApp app;
  TestKey key;
  UpdateServer server{dir.path};
  // The installation gets a parent folder of its own, apart from the certificate and the package
  // trees, so that beside_root() sees just what the updater puts there.
  fs::path root = dir.path / "install/vellorand";
  Plugin plugin;
  int calls = 0;
};

TEST_F(UpdaterFlow, FollowsHttpsRedirectsAndInstallsTheSignedVersion) {
  // Redirects within HTTPS are followed, relative ones included.
  std::string package = package_of(dir.path, {{"version.txt", "1.4.0"}});
  // The trusted comment is a row of tab-separated fields. Its version field has to equal the
  // version in the manifest for the install to go ahead.
  std::string signature = key.signature(package, true, "timestamp:1700000000\tfile:p.tar.gz\tversion:1.4.0");
  // The manifest's redirect is relative and the package's is absolute, so both forms are followed
  // in one run.
  server.set("/moved-manifest", {302, "", "/manifest"});
  server.set("/manifest", {200, manifest("1.4.0", server.url + "/moved-package", signature)});
  server.set("/moved-package", {301, "", server.url + "/package"});
  server.set("/package", {200, package});
  // Replaces the fixture's plugin, whose endpoint is /manifest, with one that starts at the
  // redirecting address.
  plugin = plugins::make_updater_plugin(
      app, plugins::UpdaterSettings{server.url + "/moved-manifest", key.public_file(), "0.3.1", root, server.ca_file});
  // The manifest carries no date, and the event reports that as an empty string. Its notes become
  // the body.
  EXPECT_EQ(run("check"),
            (Json{{"event", "Checked"},
                  {"payload", {{"version", "1.4.0"}, {"currentVersion", "0.3.1"}, {"date", ""}, {"body", "n"}}}}));
  EXPECT_EQ(run("download_and_install"), (Json{{"event", "Installed"}, {"payload", nullptr}}));
  EXPECT_EQ(installed(), "1.4.0");
}

TEST_F(UpdaterFlow, RefusesManifestsThatAreNotPlainReleasesOverHttps) {
  // The signed content does not matter here: each manifest is refused during the check, before a
  // package is asked for.
  std::string signature = key.signature("x", true);
  std::string good = manifest("1.4.0", server.url + "/package", signature);
  // Each answer has one thing wrong. The padded one puts a 2 MiB string (2 << 20 bytes) right
  // after the opening brace, so it stays valid JSON and is refused for its size. The last one is a
  // good manifest followed by a zero byte and more text, which a parser that stops at the zero
  // would accept.
  const std::pair<UpdateServer::Answer, std::string> cases[] = {
      {{302, "", "http://127.0.0.1:9/manifest"},
       "the update server redirected to an address that is not HTTPS: http://127.0.0.1:9/manifest"},
      {{200, manifest("1.4.0", "n", signature).insert(1, "\"pad\":\"" + std::string(2 << 20, 'x') + "\",")},
       "the update server's answer is too large"},
      {{200, manifest("1.4.0-beta.1", server.url + "/package", signature)},
       "the update manifest's version \"1.4.0-beta.1\" is a pre-release; updates install releases only"},
      {{200, manifest("1.4", server.url + "/package", signature)},
       "the update manifest's version \"1.4\" is not a version"},
      {{200, good + std::string(1, '\0') + "junk"},
       "the update server answered something that is not an update manifest"},
  };
  for (const auto& [answer, message] : cases) {
    server.set("/manifest", answer);
    EXPECT_EQ(run("check"), (Json{{"event", "Error"}, {"payload", message}})) << message;
  }
}

TEST_F(UpdaterFlow, InstallsOnlyWhatTheSignatureProvesAndLeavesTheTreeOtherwise) {
  // Both packages can be unpacked and carry a valid signature, so the refusals below come from the
  // version rule or the redirect and not from a damaged file.
  std::string old_package = package_of(dir.path, {{"version.txt", "0.1.0"}});
  std::string new_package = package_of(dir.path, {{"version.txt", "1.4.0"}});
  // An empty package_answer keeps the package that offer() serves; a filled one replaces it.
  struct Case {
    const char* name;
    std::string version, package, comment;
    std::optional<UpdateServer::Answer> package_answer;
    std::string message;
  } cases[] = {
      {"an old package announced as new",
       "9.9.9",
       old_package,
       "timestamp:1\tfile:p\tversion:0.1.0",
       {},
       "the update package is signed as version 0.1.0, not the offered 9.9.9; it is not installed"},
      {"a signature naming no version",
       "1.4.0",
       new_package,
       "timestamp:1\tfile:p",
       {},
       "the update package's signature does not name its version (a \"version:\" field in its trusted comment); it "
       "is not installed"},
      {"two versions named",
       "1.4.0",
       new_package,
       "version:1.4.0 version:0.1.0",
       {},
       "the update package's signature does not name its version (a \"version:\" field in its trusted comment); it "
       "is not installed"},
      {"a package redirected to http", "1.4.0", new_package, "version:1.4.0",
       UpdateServer::Answer{302, "", "http://127.0.0.1:9/package"},
       "the update server redirected to an address that is not HTTPS: http://127.0.0.1:9/package"},
  };
  // The cases share one installation. Each starts from 0.3.1 because the one before it changed
  // nothing, which the checks at the end of the loop confirm.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    offer(c.version, c.package, c.comment);
    // Has to follow offer(), which sets the same path and would overwrite this answer.
    if (c.package_answer) server.set("/package", *c.package_answer);
    // The manifest is accepted in each case, so the refusal belongs to the install step and not to
    // the check.
    ASSERT_EQ(run("check")["event"], "Checked");
    EXPECT_EQ(run("download_and_install"), (Json{{"event", "Error"}, {"payload", c.message}}));
    EXPECT_EQ(installed(), "0.3.1");
    EXPECT_EQ(beside_root(), std::vector<std::string>{"vellorand"});
  }
}

TEST(UpdaterInstall, SwapsTheTreeAndRemovesWhatAnEarlierInstallLeft) {
  TempDir dir;
  fs::path root = dir.path / "app";
  write(root / "version.txt", "1");
  // This file is not in the package. Its absence afterwards shows that the tree was replaced as a
  // whole and not merged.
  write(root / "old", "o");
  write(dir.path / "app.update-stale/junk", "j");  // an install that never finished
  write(dir.path / "tree/version.txt", "2");
  ASSERT_EQ(
      std::system(
          ("tar -czf '" + (dir.path / "p.tgz").string() + "' -C '" + (dir.path / "tree").string() + "' .").c_str()),
      0);

  ASSERT_TRUE(install_package(dir.path / "p.tgz", root));
  EXPECT_EQ(read(root / "version.txt"), "2");
  EXPECT_FALSE(fs::exists(root / "old"));
  std::vector<std::string> beside;
  for (const auto& e : fs::directory_iterator(dir.path)) beside.push_back(e.path().filename());
  // A directory iterator gives no particular order, so the names are sorted before they are
  // compared.
  std::sort(beside.begin(), beside.end());
  // Neither the stale folder nor a copy of the old tree may remain; p.tgz and tree belong to the
  // test itself.
  EXPECT_EQ(beside, (std::vector<std::string>{"app", "p.tgz", "tree"}));
}

TEST(UpdaterInstall, AnArchiveThatDoesNotUnpackOrASourceCheckoutChangesNothing) {
  TempDir dir;
  fs::path root = dir.path / "app";
  write(root / "version.txt", "1");
  write(dir.path / "p.tgz", "not gzip");
  auto result = install_package(dir.path / "p.tgz", root);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text, "the update package could not be unpacked");
  EXPECT_EQ(read(root / "version.txt"), "1");
  // The two entries are app and p.tgz, so the failed unpack left no folder behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);

  write(root / ".git/HEAD", "ref");  // a source checkout is never replaced
  EXPECT_FALSE(install_package(dir.path / "p.tgz", root));
  EXPECT_EQ(read(root / "version.txt"), "1");
}

TEST(UpdaterInstall, RefusesMembersOutsideTheTree) {
  TempDir dir;
  fs::path root = dir.path / "app";
  write(root / "version.txt", "1");
  write(dir.path / "tree/version.txt", "2");
  fs::create_directories(dir.path / "outside");
  // The link leads out of the tree to a real folder, so writing through it would succeed if
  // unpacking allowed it.
  fs::create_symlink(dir.path / "outside", dir.path / "tree/link");
  write(dir.path / "tree/escaped", "x");
  // tar changes to the tree first, so the member names that follow are relative to it:
  // ../tree/escaped leaves the tree and comes back to the file written above.
  const std::string tree = "-C '" + (dir.path / "tree").string() + "' ";
  const std::pair<std::string, std::string> cases[] = {
      // -P keeps the names as given: tar would otherwise strip what makes them unsafe.
      {"-P " + tree + "version.txt ../tree/escaped",
       "the update package holds a file outside its tree (../tree/escaped); it is not installed"},
      {"-P " + tree + "version.txt '" + (dir.path / "tree/escaped").string() + "'",
       "the update package holds a file outside its tree (" + (dir.path / "tree/escaped").string() +
           "); it is not installed"},
      // A symlink out of the tree, then a file written through it.
      {tree + "version.txt link link/escaped", "the update package could not be unpacked"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args);
    // tar has to find link/escaped through the symlink to archive it, so the target exists while
    // the archive is made. It is removed before the install, and if it is there again afterwards,
    // the unpacking wrote outside the tree.
    write(dir.path / "outside/escaped", "x");
    // The archive is made anew under the same name for each case, and tar's warnings about unusual
    // member names are kept out of the test output.
    ASSERT_EQ(std::system(("tar -czf '" + (dir.path / "p.tgz").string() + "' " + args + " 2>/dev/null").c_str()), 0);
    fs::remove(dir.path / "outside/escaped");
    auto result = install_package(dir.path / "p.tgz", root);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().text, message);
    EXPECT_EQ(read(root / "version.txt"), "1");
    EXPECT_FALSE(fs::exists(dir.path / "outside/escaped"));
    // A refused package must not leave its unpacking folder behind either, so the count stays the
    // same from case to case.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()),
              4);  // app, tree, outside, p.tgz
  }
}

}  // namespace
}  // namespace vellorand::updater
