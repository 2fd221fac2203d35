#include "configuration/app_config.hpp"
#include "src/lib/plugins/updater.hpp"
#include "src/lib/plugins/updater_install.hpp"
#include "src/lib/plugins/updater_signature.hpp"

#include "tests/native/plugins/test_app.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <fstream>

namespace vellorand::updater {
namespace {
using namespace vellorand::testing;
namespace fs = std::filesystem;

std::string base64(const std::string& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A key pair made here, and minisign files of its public half and of signatures.
struct TestKey {
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  std::string id = "12345678";
  TestKey() {
    if (sodium_init() < 0) throw std::runtime_error("sodium");
    crypto_sign_keypair(pk, sk);
  }
  std::string public_file() const {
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
    if (prehashed) {
      message.assign(crypto_generichash_BYTES_MAX, '\0');
      crypto_generichash(reinterpret_cast<unsigned char*>(message.data()), message.size(),
                         reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
    }
    std::string sig = sign(message);
    return "untrusted comment: sig\n" + base64((prehashed ? "ED" : "Ed") + id + sig) + "\ntrusted comment: " + comment +
           "\n" + base64(sign(sig + comment)) + "\n";
  }
};

TEST(UpdaterSignature, TheConfiguredPublicKeyParses) {
  TestApp app;
  auto settings = plugins::default_updater_settings(app.paths());
  EXPECT_TRUE(parse_public_key(settings.public_key)) << parse_public_key(settings.public_key).error().text;
  EXPECT_TRUE(settings.endpoint.starts_with("https://"));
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
    EXPECT_FALSE(verify_file(*parsed, dir.path / "p", key.signature("other bytes", prehashed)));
    std::string altered = good;
    altered.replace(altered.find("file:p"), 6, "file:q");
    EXPECT_FALSE(verify_file(*parsed, dir.path / "p", altered));
  }
  TestKey other;
  other.id = key.id;  // same id, another key
  auto refused = verify_file(*parsed, dir.path / "p", other.signature("package bytes", true));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text, "the update package's signature is not valid: the package does not match it");
  EXPECT_FALSE(verify_file(*parsed, dir.path / "p", "not a signature"));
}

TEST(UpdaterInstall, SwapsTheTreeAndRemovesWhatAnEarlierInstallLeft) {
  TempDir dir;
  fs::path root = dir.path / "app";
  write(root / "version.txt", "1");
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
  std::sort(beside.begin(), beside.end());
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
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);

  write(root / ".git/HEAD", "ref");  // a source checkout is never replaced
  EXPECT_FALSE(install_package(dir.path / "p.tgz", root));
  EXPECT_EQ(read(root / "version.txt"), "1");
}

}  // namespace
}  // namespace vellorand::updater
