/*
 * Checks a registry that keeps its keys and values in one text file named by an environment
 * variable. The fixture points that variable at a file in a temporary folder and reloads, so a
 * test can change values through the API and read the text, or write the text and read it through
 * the API. ReloadRegistry stands for a new start of the program: what is read after it must have
 * come from the file or from the built-in device values. Problems with the file are collected as
 * messages for the user, which ResetFileProblems hands over and clears.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_problems.h"
#include "platform/linux/atomic_file.h"
#include "platform/text_codec.h"
#include "tests/platform/temp_folder.h"

namespace {

using namespace platform;

// Returns the bytes unchanged, line ends included. A file that cannot be opened reads as an empty
// string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the text
// is in the file before the next call. It does not create folders, so tests that write the file
// first make its parent folder.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { UseRegistryFile(folder_.path() / "config" / "registry"); }
  // The variable goes first, so that the reload lets go of this test's file. The problems are
  // cleared last, so that none recorded up to then counts in the next test.
  void TearDown() override {
    ::unsetenv("POKER_REGISTRY");
    ReloadRegistry();
    ResetFileProblems();
  }

  // The variable must be set before the reload, which is what makes the registry turn to the new
  // path.
  void UseRegistryFile(const std::filesystem::path& path) {
    file_ = path;
    ::setenv("POKER_REGISTRY", path.c_str(), 1);
    ReloadRegistry();
  }

  // A failure is reported but does not stop the test. The caller closes the key.
  RegKey CreateKey(RegKey root, std::u16string_view path) {
    RegKey key = 0;
    EXPECT_EQ(RegCreateKeyEx(root, path, &key), ERROR_SUCCESS);
    return key;
  }

  // When the key cannot be opened the preset 0xDEADBEEF comes back, which tests use as the sign
  // that nothing was found.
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

// The bytes are stored as they stand, so text is spelled out as little-endian UTF-16 with its
// terminator. The label also serves as the value's name.
struct StoredValue {
  const char* label;
  std::uint32_t type;
  std::vector<std::uint8_t> bytes;
};

TEST_F(RegistryTest, EveryKindOfValueSurvivesTheFile) {
  std::vector<std::uint8_t> options(2912);
  // As 7 is odd, the low byte of i * 7 runs through all 256 values before it repeats, so the block
  // holds every possible byte; index 37, for one, gives 259, stored as 3.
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
    // Widens the label character by character, which is right for ASCII labels only.
    std::u16string name(c.label, c.label + std::strlen(c.label));
    ASSERT_EQ(RegSetValueEx(key, name, c.type, c.bytes.data(),
                            static_cast<std::uint32_t>(c.bytes.size())),
              ERROR_SUCCESS)
        << c.label;
  }
  RegCloseKey(key);

  // Drops what is held in memory, so the values below have to come from the file.
  ReloadRegistry();
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker", &key), ERROR_SUCCESS);
  for (const StoredValue& c : cases) {
    std::u16string name(c.label, c.label + std::strlen(c.label));
    // The buffer is larger than the largest case, 2912 bytes. The size goes in as the capacity and
    // comes back as the length, and cutting the buffer to it lets one comparison cover both length
    // and content.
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
  // A null buffer asks for type and size only. The lower-case name also shows that value names are
  // matched without regard to case.
  EXPECT_EQ(RegQueryValueEx(key, u"block", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(type, REG_BINARY);

  std::uint8_t small[4] = {9, 9, 9, 9};
  // Four bytes of room for a six-byte value: the call fails but still reports the size needed, so
  // a caller can try again with a larger buffer.
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key, u"Block", nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(small[0], 9);  // nothing copied

  std::uint32_t number = 0;
  // A number has room for four bytes, so the six-byte block is refused here for the same reason.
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
  // Starts at 1 so that the check below proves that a failed open sets the key to 0.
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
  // The flag is still true from the first call, so it must be written as false when the key
  // already exists.
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"software\\zentaro\\poker\\tm", &key, &created),
            ERROR_SUCCESS);
  EXPECT_FALSE(created);
  RegCloseKey(key);

  // Leading, doubled and trailing backslashes are ignored, as is the case of both the path and the
  // value name.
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

// The device's values can be read before any file exists. They are built in, and the file must not
// mention them.
TEST_F(RegistryTest, FirstRunWritesAPrivateFileWithoutTheDevicesValues) {
  EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 90u);
  EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"\\ControlPanel\\Volume", u"Mute") & 2, 2u);
  RegKey parent = 0;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"System\\GDI", &parent), ERROR_SUCCESS);
  RegCloseKey(parent);
  // Creating a key is a change in itself and writes the file, even though the key holds no value.
  RegCloseKey(CreateKey(HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker"));

  struct stat info {};
  ASSERT_EQ(::stat(file_.c_str(), &info), 0);
  // Readable and writable by the owner alone, whatever the umask would have allowed.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(ReadText(file_).find("[HKLM\\Software\\Zentaro\\Poker]"), std::string::npos);
  EXPECT_EQ(ReadText(file_).find("System"), std::string::npos);
  EXPECT_TRUE(ResetFileProblems().empty());
}

TEST_F(RegistryTest, DeviceValuesHoldWhateverTheFileSaysOrLacks) {
  std::filesystem::create_directories(file_.parent_path());
  // The first text gives both device values as 0, the second does not mention them; 90 and 2 must
  // come back either way.
  const char* files[] = {
      // An earlier version kept them in the file, where a cut could lose them.
      "zentaro-poker registry 1\n[HKLM\\System\\GDI\\Rotation]\n\"Angle\" = number 0\n"
      "[HKCU\\ControlPanel\\Volume]\n\"Mute\" = number 0\n",
      "zentaro-poker registry 2\n[HKLM\\Software\\Zentaro\\Poker]\nend of zentaro-poker registry\n",
  };
  for (const char* text : files) {
    WriteText(file_, text);
    ReloadRegistry();
    EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 90u) << text;
    EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"\\ControlPanel\\Volume", u"Mute"), 2u) << text;
  }

  // A change lasts for the run and never reaches the file.
  RegKey key = CreateKey(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation");
  // Taken after the key is opened and before the value is set, so the comparison below covers the
  // change of the value alone.
  const std::string before = ReadText(file_);
  EXPECT_EQ(RegSetDword(key, u"Angle", 0), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 0u);
  EXPECT_EQ(ReadText(file_), before);
  ReloadRegistry();
  EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 90u);
  ResetFileProblems();
}

TEST_F(RegistryTest, DamagedFileIsSetAsideNumberedAndTheUserTold) {
  RegKey key = CreateKey(HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker");
  RegSetDword(key, u"Debug", 1);
  RegCloseKey(key);
  // An intact file of the current version, from which the "cut short" and "follows the end" cases
  // are made.
  const std::string whole = ReadText(file_);
  // A key 8000 levels below its root, on a single line. It must be refused as a bad line like the
  // others.
  std::string deep = "zentaro-poker registry 2\n[HKLM";
  for (int level = 0; level < 8000; ++level) deep += "\\k";
  deep += "]\nend of zentaro-poker registry\n";

  const struct {
    std::string text;
    const char* reason;
  } damages[] = {
      {"", "empty"},
      {"\x89PNG\r\n\x1a\n", "not a settings file"},
      {whole.substr(0, whole.find("end of")), "cut short"},
      {whole + "[HKCU\\Late]\n", "follows the end"},
      {"zentaro-poker registry 1\n\"Orphan\" = number 1\n", "line 2"},
      {"zentaro-poker registry 1\n[HKLM\\A]\n\"B\" = number x\n", "line 3"},
      {"zentaro-poker registry 1\n[HKLM\\A]\n\"B\" = binary 0f0\n", "line 3"},
      {"zentaro-poker registry 1\n[HKLM\\A]\n\"B\" = string \"cut\n", "line 3"},
      {"zentaro-poker registry 1\n[Elsewhere\\A]\n", "line 2"},
      {deep, "line 2 names a key"},
      {"zentaro-poker registry 1\n[HKLM\\" + std::string(256, 'n') + "]\n", "line 2"},
      {"zentaro-poker registry 1\n[HKLM\\A]\n\"B\" = binary " +
           std::string(2 * 64 * 1024 + 2, 'a') + "\n",
       "line 3"},
      {"zentaro-poker registry 1\n" + std::string(1024 * 1024, '#'), "larger than 1 MB"},
  };
  // Files set aside in earlier rounds stay in the folder, so the number rises by one each round:
  // the first damage goes to ".bad.1", the second to ".bad.2".
  int number = 0;
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.reason);
    WriteText(file_, damage.text);
    ReloadRegistry();
    // The file cut before its closing line still contains Debug, but nothing is taken from it: a
    // damaged file is dropped as a whole.
    EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker", u"Debug"), 0xDEADBEEFu);
    std::filesystem::path aside = file_;
    aside += ".bad." + std::to_string(++number);
    EXPECT_EQ(ReadText(aside), damage.text);
    // Taking the messages also empties the list, so each round has to find exactly one of its own.
    const std::vector<std::u16string> told = ResetFileProblems();
    ASSERT_EQ(told.size(), 1u);
    const std::string message = Utf16ToUtf8(told[0]);
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_NE(message.find(aside.string()), std::string::npos) << message;
    EXPECT_NE(message.find(damage.reason), std::string::npos) << message;
    // The defaults took the damaged file's place, whole.
    EXPECT_NE(ReadText(file_).find("end of zentaro-poker registry"), std::string::npos);
  }
}

// Opening a pipe for reading can block until somebody opens it for writing, so a reader that did
// not look at the kind of file first would hang this test.
TEST_F(RegistryTest, WhatIsNoFileIsSetAsideWithoutWaitingOnIt) {
  std::filesystem::create_directories(file_.parent_path());
  const struct {
    const char* kind;
    void (*make)(const std::filesystem::path&);
    const char* reason;
  } cases[] = {
      {"folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
       "is a folder"},
      {"pipe", [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0600); },
       "not an ordinary file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The previous round ended with a regular file here, which would keep the folder or pipe from
    // being made.
    std::filesystem::remove_all(file_);
    c.make(file_);
    ReloadRegistry();
    EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 90u);
    // With the obstacle moved away the registry has to work as usual, so this change must end up
    // in a new regular file.
    RegKey key = CreateKey(HKEY_CURRENT_USER, u"Tests");
    EXPECT_EQ(RegSetDword(key, u"Value", 1), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(std::filesystem::is_regular_file(file_));
    const std::vector<std::u16string> told = ResetFileProblems();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(Utf16ToUtf8(told[0]).find(c.reason), std::string::npos);
  }
  // The numbers follow the order of the cases: the folder was set aside first, then the pipe.
  std::filesystem::path first = file_;
  first += ".bad.1";
  std::filesystem::path second = file_;
  second += ".bad.2";
  EXPECT_TRUE(std::filesystem::is_directory(first));
  // Asks for the kind of file only, as opening the pipe could block.
  EXPECT_EQ(std::filesystem::status(second).type(), std::filesystem::file_type::fifo);
}

TEST_F(RegistryTest, DamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
  std::filesystem::create_directories(file_.parent_path());
  // Takes all the numbered names the registry would try, so that no free one is left for the
  // damaged file.
  for (int number = 1; number <= 1000; ++number) {
    WriteText(file_.string() + ".bad." + std::to_string(number), "");
  }
  // Version 2 requires the closing line, so this text counts as cut short although its lines are
  // well formed.
  WriteText(file_, "zentaro-poker registry 2\n[HKCU\\Tests]\n");
  ReloadRegistry();
  RegKey key = 0;
  // Saving is refused for good, since a save would replace the only copy of the user's settings.
  // The same error would come for another key.
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"Tests", &key), ERROR_WRITE_FAULT);
  EXPECT_EQ(ReadText(file_), "zentaro-poker registry 2\n[HKCU\\Tests]\n");
  const std::vector<std::u16string> told = ResetFileProblems();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(Utf16ToUtf8(told[0]).find("left as it is"), std::string::npos);
}

TEST_F(RegistryTest, ReaderTakesAByteOrderMarkAndFilesWithoutClosingLineOfVersionOne) {
  std::filesystem::create_directories(file_.parent_path());
  // The first text also has a blank line after the closing one, which does not count as content
  // following the end. The second shows that version 1 is accepted without a closing line, so
  // there a missing end is not taken for a cut.
  const char* files[] = {
      "\xEF\xBB\xBFzentaro-poker registry 2\n[HKCU\\Tests]\n\"Value\" = number 5\n"
      "end of zentaro-poker registry\n\n",
      "zentaro-poker registry 1\n[HKCU\\Tests]\n\"Value\" = number 5\n",
  };
  for (const char* text : files) {
    WriteText(file_, text);
    ReloadRegistry();
    EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"Tests", u"Value"), 5u) << text;
    EXPECT_TRUE(ResetFileProblems().empty()) << text;
  }
}

TEST_F(RegistryTest, ReaderToleratesHandEditing) {
  std::filesystem::create_directories(file_.parent_path());
  // Mixes what an editor or a person may leave behind: a comment before the header, Windows line
  // ends, stray or missing spaces, a lower-case root, a hexadecimal number, hex digits of either
  // case, and a last line without a line end. In text, %25 stands for the percent sign itself.
  WriteText(file_,
            "# edited by hand\r\n"
            "  zentaro-poker registry 1  \r\n"
            "\r\n"
            "[hkcu\\Software\\Hand\\Edited]\r\n"
            "  \"Mode\"=number   0x7   \r\n"
            "\"Blob\" = binary 0A Ff 10\r\n"
            "\"Name\" = string \"50%25 off\"");
  ReloadRegistry();
  EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"\\Software\\Hand\\Edited", u"Mode"), 7u);
  RegKey parent = 0;
  // The file names only the key below this one; the keys above it come into being with it.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Hand", &parent), ERROR_SUCCESS);
  RegCloseKey(parent);
  RegKey key = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Hand\\Edited", &key), ERROR_SUCCESS);
  std::uint8_t blob[3] = {};
  std::uint32_t size = sizeof blob;
  EXPECT_EQ(RegQueryValueEx(key, u"Blob", nullptr, blob, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<std::uint8_t>(blob, blob + 3), (std::vector<std::uint8_t>{10, 255, 16}));
  char16_t text[20] = {};
  // The size is in bytes, not characters: 40 for these 20 units.
  size = sizeof text;
  EXPECT_EQ(RegQueryValueEx(key, u"Name", nullptr, text, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"50% off");
  RegCloseKey(key);
}

TEST_F(RegistryTest, RewriteGoesThroughAFreshTemporaryFile) {
  RegKey key = CreateKey(HKEY_CURRENT_USER, u"Tests");
  RegSetDword(key, u"Value", 1);
  std::string before = ReadText(file_);

  // A second name for the old file: an in-place write would show through it. Links planted
  // where a fixed temporary name would be must not be written through either.
  std::filesystem::path oldName = folder_.path() / "old";
  // A hard link keeps showing the old content only if the new text goes to another file that is
  // then renamed over the name.
  std::filesystem::create_hard_link(file_, oldName);
  const std::filesystem::path outside = folder_.path() / "outside";
  WriteText(outside, "not yours");
  std::filesystem::create_hard_link(outside, file_.string() + ".tmp");
  std::filesystem::create_symlink(outside, file_.string() + ".tmp-XXXXXX");
  RegSetDword(key, u"Value", 2);
  EXPECT_EQ(ReadText(oldName), before);
  EXPECT_NE(ReadText(file_), before);
  EXPECT_EQ(ReadText(outside), "not yours");
  RegCloseKey(key);

  // The planted ".tmp" link does not have the form of a temporary name, so it is not counted. One
  // match means that the save left nothing of its own behind.
  int temporaries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path())) {
    temporaries += IsTemporaryFileFor(file_, entry.path()) ? 1 : 0;
  }
  EXPECT_EQ(temporaries, 1);  // only the planted link

  // A crash after a temporary file was written but before the rename.
  WriteText(file_.string() + ".tmp-abcdef",
            "zentaro-poker registry 1\n[HKCU\\Tests]\n\"Value\" = number 3\n");
  // The leftover holds 3 and the real file 2. The reload must read the file under its proper name
  // alone.
  ReloadRegistry();
  EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"Tests", u"Value"), 2u);
  // This also clears the planted link, if anything, by its name; the file it points to has to
  // survive.
  RemoveLeftoverTemporaryFiles(file_.parent_path());
  EXPECT_FALSE(std::filesystem::exists(file_.string() + ".tmp-abcdef"));
  EXPECT_TRUE(std::filesystem::exists(outside));
}

// Outside a batch a change is saved at once. Inside one, changes are visible to readers
// immediately but reach the file together at Commit, and a failed Commit takes them all back.
TEST_F(RegistryTest, BatchRewritesTheFileOnceAndUndoesEverythingWhenThatFails) {
  RegKey key = CreateKey(HKEY_CURRENT_USER, u"Tests");
  RegSetDword(key, u"A", 1);
  const std::string before = ReadText(file_);
  {
    RegistryBatch batch;
    EXPECT_EQ(RegSetDword(key, u"A", 2), ERROR_SUCCESS);
    EXPECT_EQ(RegSetDword(key, u"B", 3), ERROR_SUCCESS);
    EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"Tests", u"B"), 3u);
    EXPECT_EQ(ReadText(file_), before);
    {
      // An inner batch belongs to the outer one: ending it without Commit neither writes the file
      // nor undoes C, which is found with the value 4 after the outer Commit.
      RegistryBatch inner;
      RegSetDword(key, u"C", 4);
    }
    EXPECT_EQ(ReadText(file_), before);
    EXPECT_EQ(batch.Commit(), ERROR_SUCCESS);
  }
  // The reload proves that all the changes reached the file and not just memory.
  ReloadRegistry();
  EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"Tests", u"A"), 2u);
  EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"Tests", u"C"), 4u);

  key = CreateKey(HKEY_CURRENT_USER, u"Tests");
  std::filesystem::remove(file_);
  std::filesystem::create_directory(file_);  // the rename can no longer replace it
  {
    RegistryBatch batch;
    RegSetDword(key, u"A", 9);
    // The single changes are not checked here, as the failure shows only when the batch is saved.
    EXPECT_EQ(batch.Commit(), ERROR_WRITE_FAULT);
  }
  // Back to the value of the last successful save, not to that of the file, which is now a folder.
  EXPECT_EQ(ReadNumber(HKEY_CURRENT_USER, u"Tests", u"A"), 2u);
  RegCloseKey(key);
  EXPECT_EQ(ResetFileProblems().size(), 1u);
}

TEST_F(RegistryTest, WriteThatCannotReachTheDiskFailsChangesNothingAndIsToldOnce) {
  // The folder of the registry file is taken by a plain file, so nothing can be saved.
  WriteText(folder_.path() / "blocked", "");
  UseRegistryFile(folder_.path() / "blocked" / "registry");
  // Reading goes on working from the built-in values even though nothing can be saved.
  EXPECT_EQ(ReadNumber(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle"), 90u);

  RegKey key = 0;
  // Two failed writes in a row, yet one message below: the user is not told again for the same
  // trouble.
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"New", &key), ERROR_WRITE_FAULT);
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"Other", &key), ERROR_WRITE_FAULT);
  // The key whose creation failed must not linger in memory, or the program would go on with
  // settings that are lost at the next start.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"New", &key), ERROR_FILE_NOT_FOUND);
  const std::vector<std::u16string> told = ResetFileProblems();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(Utf16ToUtf8(told[0]).find((folder_.path() / "blocked").string()), std::string::npos);
  // The system's own text for ENOTDIR, so the message tells the actual cause.
  EXPECT_NE(Utf16ToUtf8(told[0]).find("Not a directory"), std::string::npos);
}

TEST_F(RegistryTest, NamesAndValuesBeyondTheLimitsAreRefused) {
  RegKey key = CreateKey(HKEY_CURRENT_USER, u"Tests");
  // One byte over the limit: 65537 bytes are refused, while 65536 from the same buffer are
  // accepted.
  const std::vector<std::uint8_t> big(64 * 1024 + 1);
  EXPECT_EQ(RegSetValueEx(key, u"Big", REG_BINARY, big.data(), 64 * 1024 + 1),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueEx(key, u"Big", REG_BINARY, big.data(), 64 * 1024), ERROR_SUCCESS);
  // A name of 256 characters is too long, just as it is for a key name read from the file.
  EXPECT_EQ(RegSetDword(key, std::u16string(256, u'n'), 1), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
  std::u16string deep = u"Tests";
  // "Tests" and 32 levels below it make a path of 33 names, which is refused before anything is
  // created.
  for (int level = 0; level < 32; ++level) deep += u"\\k";
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, deep, &key), ERROR_INVALID_PARAMETER);
}

}  // namespace
