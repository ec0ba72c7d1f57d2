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
    ReloadRegistry();
  }
  void TearDown() override {
    ::unsetenv("POKER_REGISTRY");
    ReloadRegistry();
  }

  Bytes Seal(const std::string& text) {
    auto sealed = ProtectSecret(Bytes(text.begin(), text.end()));
    EXPECT_TRUE(sealed.has_value());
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
  EXPECT_EQ(UnprotectSecret(Seal("")), Bytes());

  EXPECT_EQ(ProtectionKeyPath(), folder_.path() / "config" / "protect.key");
  struct stat info {};
  ASSERT_EQ(::stat(ProtectionKeyPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CryptoTest, AlteredBlobGivesNothing) {
  Bytes sealed = Seal(password_);
  for (std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{30}, sealed.size() - 1}) {
    Bytes altered = sealed;
    altered[at] ^= 1;
    EXPECT_FALSE(UnprotectSecret(altered).has_value()) << at;
  }
  EXPECT_FALSE(UnprotectSecret(Bytes(sealed.begin(), sealed.begin() + 20)).has_value());
  EXPECT_FALSE(UnprotectSecret(Bytes()).has_value());
}

TEST_F(CryptoTest, MissingOrDamagedKeyGivesNothing) {
  Bytes sealed = Seal(password_);
  std::filesystem::path key = ProtectionKeyPath();
  std::filesystem::path saved = folder_.path() / "saved.key";
  std::filesystem::copy_file(key, saved);

  std::filesystem::remove(key);
  EXPECT_FALSE(UnprotectSecret(sealed).has_value());

  std::filesystem::copy_file(saved, key);
  ::chmod(key.c_str(), 0644);  // readable by others: not trusted
  EXPECT_FALSE(UnprotectSecret(sealed).has_value());

  std::ofstream(key, std::ios::binary | std::ios::trunc) << "short";
  ::chmod(key.c_str(), 0600);
  EXPECT_FALSE(UnprotectSecret(sealed).has_value());

  // The next save makes a new key; the old secret stays lost rather than readable.
  Bytes resealed = Seal(password_);
  EXPECT_EQ(UnprotectSecret(resealed), Bytes(password_.begin(), password_.end()));
  EXPECT_FALSE(UnprotectSecret(sealed).has_value());
  EXPECT_EQ(std::filesystem::file_size(key), 32u);
}

}  // namespace
