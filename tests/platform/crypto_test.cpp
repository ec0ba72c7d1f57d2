/*
 * Checks that secrets sealed with a key file open again only while both the blob and the key are
 * intact. The key file lies beside the registry file, so the fixture points POKER_REGISTRY into a
 * temporary folder and reloads the registry before and after each test. The tests seal a password,
 * damage either the blob or the key, and look at what unsealing returns.
 */
#include "platform/crypto.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/registry.h"
#include "tests/platform/temp_folder.h"

namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

class CryptoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("POKER_REGISTRY", (folder_.path() / "config" / "registry").c_str(), 1);
    // The reload has to follow the change of the variable, so that the new path is the one in use.
    ReloadRegistry();
  }
  void TearDown() override {
    ::unsetenv("POKER_REGISTRY");
    ReloadRegistry();
  }

  Bytes Seal(const std::string& text) {
    auto sealed = ProtectSecret(Bytes(text.begin(), text.end()));
    EXPECT_TRUE(sealed.has_value());
    // An empty blob stands in after a failure, so the test goes on to report instead of reading an
    // empty optional.
    return sealed.value_or(Bytes());
  }

  TempFolder folder_;
  const std::string password_ = "hunter2-secret";
};

TEST_F(CryptoTest, SecretComesBackAndIsNeverStoredInTheClear) {
  Bytes sealed = Seal(password_);
  EXPECT_EQ(UnprotectSecret(sealed), Bytes(password_.begin(), password_.end()));
  EXPECT_EQ(std::search(sealed.begin(), sealed.end(), password_.begin(), password_.end()),
            sealed.end());
  EXPECT_NE(Seal(password_), sealed);  // a fresh nonce each time
  // An empty secret is a valid result and differs from nullopt, which means failure.
  EXPECT_EQ(UnprotectSecret(Seal("")), Bytes());

  EXPECT_EQ(ProtectionKeyPath(), folder_.path() / "config" / "protect.key");
  struct stat info {};
  ASSERT_EQ(::stat(ProtectionKeyPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CryptoTest, AlteredBlobGivesNothing) {
  Bytes sealed = Seal(password_);
  // One flipped bit is enough, wherever it falls: at the first byte, near the front, further in or
  // at the very end.
  for (std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{30}, sealed.size() - 1}) {
    Bytes altered = sealed;
    altered[at] ^= 1;
    EXPECT_FALSE(UnprotectSecret(altered).has_value()) << at;
  }
  EXPECT_FALSE(UnprotectSecret(Bytes(sealed.begin(), sealed.begin() + 20)).has_value());
  EXPECT_FALSE(UnprotectSecret(Bytes()).has_value());
}

TEST_F(CryptoTest, KeyThatIsMissingDamagedOrNotTrustedGivesNothingAndSaysWhy) {
  Bytes sealed = Seal(password_);
  const std::filesystem::path key = ProtectionKeyPath();
  const std::filesystem::path saved = folder_.path() / "saved.key";
  // Sealing has created the key by now; the copy lets the cases below put the right bytes back in
  // a wrong form.
  std::filesystem::copy_file(key, saved);

  using Path = std::filesystem::path;
  const struct {
    const char* label;
    void (*damage)(const Path& file, const Path& copy);
    const char* reason;
  } cases[] = {
      {"missing", [](const Path&, const Path&) {}, "is missing"},
      {"readable by others",
       [](const Path& file, const Path& copy) {
         std::filesystem::copy_file(copy, file);
         ::chmod(file.c_str(), 0644);
       },
       "others may read"},
      {"short",
       [](const Path& file, const Path&) {
         std::ofstream(file, std::ios::binary) << "short";
         ::chmod(file.c_str(), 0600);
       },
       "wrong size"},
      {"a link", [](const Path& file, const Path& copy) { std::filesystem::create_symlink(copy, file); },
       "is a link"},
      // A pipe must not be waited on.
      {"a pipe", [](const Path& file, const Path&) { ::mkfifo(file.c_str(), 0600); },
       "not an ordinary file"},
  };
  // Each case starts with no key file, so "missing" has nothing to do. The other cases break one
  // thing at a time: the readable file holds the right key, and the short one has the right mode.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove(key);
    c.damage(key, saved);
    std::string problem;
    EXPECT_FALSE(UnprotectSecret(sealed, &problem).has_value());
    // The message must name the key file as well as the reason.
    EXPECT_NE(problem.find(key.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }

  // The next save makes a new key; the old secret stays lost rather than readable.
  std::filesystem::remove(key);
  // Unsealing leaves a damaged key alone, but sealing replaces it: the 5-byte file becomes one of
  // 32 bytes, and blobs made with the earlier key no longer open.
  std::ofstream(key, std::ios::binary) << "short";
  Bytes resealed = Seal(password_);
  EXPECT_EQ(UnprotectSecret(resealed), Bytes(password_.begin(), password_.end()));
  EXPECT_FALSE(UnprotectSecret(sealed).has_value());
  EXPECT_EQ(std::filesystem::file_size(key), 32u);
}

}  // namespace
