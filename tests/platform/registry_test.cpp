#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/linux/atomic_file.h"
#include "tests/platform/temp_folder.h"

namespace {

using namespace platform;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { UseRegistryFile(folder_.path() / "config" / "registry"); }
  void TearDown() override {
    ::unsetenv("POKER_REGISTRY");
    ReloadRegistry();
  }

  void UseRegistryFile(const std::filesystem::path& path) {
    file_ = path;
    ::setenv("POKER_REGISTRY", path.c_str(), 1);
    ReloadRegistry();
  }

  RegKey CreateKey(RegKey root, std::u16string_view path) {
    RegKey key = 0;
    EXPECT_EQ(RegCreateKeyEx(root, path, &key), ERROR_SUCCESS);
    return key;
  }

  std::uint32_t ReadNumber(RegKey root, std::u16string_view path, std::u16string_view name) {
    RegKey key = 0;
    std::uint32_t value = 0xDEADBEEF;
    if (RegOpenKeyEx(root, path, &key) == ERROR_SUCCESS) {
      RegQueryDword(key, name, &value);
      RegCloseKey(key);
    }
    return value;
  }

  TempFolder folder_;
  std::filesystem::path file_;
};

struct StoredValue {
  const char* label;
  std::uint32_t type;
  std::vector<std::uint8_t> bytes;
};

TEST_F(RegistryTest, EveryKindOfValueSurvivesTheFile) {
  std::vector<std::uint8_t> options(2912);
  for (std::size_t i = 0; i < options.size(); ++i) options[i] = static_cast<std::uint8_t>(i * 7);
  const StoredValue cases[] = {
      {"number", REG_DWORD, {0x5A, 0, 0, 0x80}},
      {"plain text", REG_SZ, {'8', 0, '0', 0, '0', 0, 0, 0}},
      // '"', '%', '[', a line feed and U+20AC: all need care in a text file.
      {"awkward text", REG_SZ, {'"', 0, '%', 0, '[', 0, '\n', 0, 0xAC, 0x20, 0, 0}},
      {"empty text", REG_SZ, {0, 0}},
      {"binary block", REG_BINARY, options},
      {"empty binary", REG_BINARY, {}},
      {"text without terminator", REG_SZ, {'a', 0, 'b', 0}},
      {"lone surrogate", REG_SZ, {0x00, 0xD8, 0, 0}},
      {"short number", REG_DWORD, {1, 2}},
      {"other type", 7, {'x', 0, 0, 0, 0, 0}},
  };
  RegKey key = CreateKey(HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker");
  for (const StoredValue& c : cases) {
    std::u16string name(c.label, c.label + std::strlen(c.label));
    ASSERT_EQ(RegSetValueEx(key, name, c.type, c.bytes.data(),
                            static_cast<std::uint32_t>(c.bytes.size())),
              ERROR_SUCCESS)
        << c.label;
  }
  RegCloseKey(key);

  ReloadRegistry();
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker", &key), ERROR_SUCCESS);
  for (const StoredValue& c : cases) {
    std::u16string name(c.label, c.label + std::strlen(c.label));
    std::vector<std::uint8_t> read(4000, 0xEE);
    std::uint32_t type = 0;
    auto size = static_cast<std::uint32_t>(read.size());
    ASSERT_EQ(RegQueryValueEx(key, name, &type, read.data(), &size), ERROR_SUCCESS) << c.label;
    read.resize(size);
    EXPECT_EQ(type, c.type) << c.label;
    EXPECT_EQ(read, c.bytes) << c.label;
  }
  RegCloseKey(key);
}

TEST_F(RegistryTest, QueryFollowsTheBufferRules) {
  RegKey key = CreateKey(HKEY_CURRENT_USER, u"Tests");
  const std::uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_EQ(RegSetValueEx(key, u"Block", REG_BINARY, bytes, 6), ERROR_SUCCESS);

  std::uint32_t size = 0;
  std::uint32_t type = 0;
  EXPECT_EQ(RegQueryValueEx(key, u"block", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(type, REG_BINARY);

  std::uint8_t small[4] = {9, 9, 9, 9};
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key, u"Block", nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(small[0], 9);  // nothing copied

  std::uint32_t number = 0;
  EXPECT_EQ(RegQueryDword(key, u"Block", &number), ERROR_MORE_DATA);
  EXPECT_EQ(RegQueryValueEx(key, u"Missing", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValue(key, u"BLOCK"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(key, u"Block", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValue(key, u"Block"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(key, u"Block", nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, KeysAreFoundWhateverTheirSpelling) {
  RegKey missing = 1;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Nobody", &missing), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing, 0u);

  bool created = false;
  RegKey key = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker\\TM", &key, &created),
            ERROR_SUCCESS);
  EXPECT_TRUE(created);
  RegSetDword(key, u"Port", 800);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"software\\zentaro\\poker\\tm", &key, &created),
            ERROR_SUCCESS);
  EXPECT_FALSE(created);
  RegCloseKey(key);

  EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\SOFTWARE\\Zentaro\\\\Poker\\TM\\", u"PORT"), 800u);
  // A key opened below an open key; the keys above a created key exist too.
  RegKey parent = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Zentaro", &parent), ERROR_SUCCESS);
  EXPECT_EQ(ReadNumber(parent, u"Poker\\TM", u"Port"), 800u);
  RegCloseKey(parent);
  // The same path under the other root is another key.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Zentaro\\Poker\\TM", &key),
            ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, FirstRunSeedsTheSystemValuesIntoAPrivateFile) {
  EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 90u);
  EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"\\ControlPanel\\Volume", u"Mute") & 2, 2u);
  RegKey parent = 0;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"System\\GDI", &parent), ERROR_SUCCESS);
  RegCloseKey(parent);

  struct stat info {};
  ASSERT_EQ(::stat(file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(ReadText(file_).find("\"Angle\" = number 90"), std::string::npos);

  // Seeds are only a first run's: a value the user changed stays changed.
  RegKey key = CreateKey(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation");
  RegSetDword(key, u"Angle", 0);
  RegCloseKey(key);
  ReloadRegistry();
  EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 0u);
}

TEST_F(RegistryTest, DamagedFileIsMovedAsideAndDefaultsUsed) {
  RegKey key = CreateKey(HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker");
  RegSetDword(key, u"Debug", 1);
  RegCloseKey(key);

  const char* damages[] = {
      "",                                                       // empty
      "\x89PNG\r\n\x1a\n",                                      // not text at all
      "zentaro-poker registry 1\n\"Orphan\" = number 1\n",       // value outside a key
      "zentaro-poker registry 1\n[HKLM\\A]\n\"B\" = number x\n",  // bad number
      "zentaro-poker registry 1\n[HKLM\\A]\n\"B\" = binary 0f0\n",  // half a byte
      "zentaro-poker registry 1\n[HKLM\\A]\n\"B\" = string \"cut\n",  // unclosed text
      "zentaro-poker registry 1\n[Elsewhere\\A]\n",             // unknown root
  };
  for (const char* damage : damages) {
    WriteText(file_, damage);
    ReloadRegistry();
    EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 90u) << damage;
    EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker", u"Debug"), 0xDEADBEEFu)
        << damage;
    std::filesystem::path aside = file_;
    aside += ".bad";
    EXPECT_EQ(ReadText(aside), damage);
  }
}

TEST_F(RegistryTest, ReaderToleratesHandEditing) {
  std::filesystem::create_directories(file_.parent_path());
  WriteText(file_,
            "# edited by hand\r\n"
            "  zentaro-poker registry 1  \r\n"
            "\r\n"
            "[hkcu\\ControlPanel\\Sounds\\Keypress]\r\n"
            "  \"BeepMode\"=number   0x7   \r\n"
            "\"Blob\" = binary 0A Ff 10\r\n"
            "\"Name\" = string \"50%25 off\"");
  ReloadRegistry();
  EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"\\ControlPanel\\Sounds\\Keypress", u"BeepMode"), 7u);
  RegKey parent = 0;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"ControlPanel\\Sounds", &parent), ERROR_SUCCESS);
  RegCloseKey(parent);
  RegKey key = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"ControlPanel\\Sounds\\Keypress", &key),
            ERROR_SUCCESS);
  std::uint8_t blob[3] = {};
  std::uint32_t size = sizeof blob;
  EXPECT_EQ(RegQueryValueEx(key, u"Blob", nullptr, blob, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<std::uint8_t>(blob, blob + 3), (std::vector<std::uint8_t>{10, 255, 16}));
  char16_t text[20] = {};
  size = sizeof text;
  EXPECT_EQ(RegQueryValueEx(key, u"Name", nullptr, text, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"50% off");
  RegCloseKey(key);
}

TEST_F(RegistryTest, RewriteNeverTouchesTheOldFileInPlace) {
  RegKey key = CreateKey(HKEY_CURRENT_USER, u"Tests");
  RegSetDword(key, u"Value", 1);
  std::string before = ReadText(file_);

  // A second name for the old file: an in-place write would show through it.
  std::filesystem::path oldName = folder_.path() / "old";
  std::filesystem::create_hard_link(file_, oldName);
  RegSetDword(key, u"Value", 2);
  EXPECT_EQ(ReadText(oldName), before);
  EXPECT_NE(ReadText(file_), before);
  EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(file_)));
  RegCloseKey(key);

  // A crash after the temporary file was written but before the rename.
  WriteText(TemporaryFileFor(file_), "zentaro-poker registry 1\n[HKCU\\Tests]\n\"Value\" = number 3\n");
  ReloadRegistry();
  EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"Tests", u"Value"), 2u);
}

TEST_F(RegistryTest, WriteThatCannotReachTheDiskFailsAndChangesNothing) {
  // The folder of the registry file is taken by a plain file, so nothing can be saved.
  WriteText(folder_.path() / "blocked", "");
  UseRegistryFile(folder_.path() / "blocked" / "registry");
  EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 90u);

  RegKey key = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", &key), ERROR_SUCCESS);
  EXPECT_EQ(RegSetDword(key, u"Angle", 270), ERROR_WRITE_FAULT);
  EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 90u);
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"New", &key), ERROR_WRITE_FAULT);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"New", &key), ERROR_FILE_NOT_FOUND);
}

}  // namespace
