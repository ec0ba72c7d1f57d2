/*
 * Checks the file layer that maps device paths with backslashes onto a folder of the host and
 * gives them handle-style calls. The fixture sets POKER_DEVICE_ROOT to a temporary folder and puts
 * a secret file beside that root, as a target for paths that try to leave it. Mapping comes first
 * in the tests, then names joined to a folder, then open, read, write, move, delete and search,
 * which must all keep to the root.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "tests/platform/temp_folder.h"

namespace {

using namespace platform;

// The parent folders are made first, because an ofstream does not create them and would fail
// without a word.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("POKER_DEVICE_ROOT", (folder_.path() / "device").c_str(), 1);
    // The variable must be set before this call. Tests that put links straight into Temp also rely
    // on it having made that folder.
    root_ = DeviceRoot();
    // A sibling of the root, so "\..\outside" would reach it if ".." were followed.
    outside_ = folder_.path() / "outside";
    WriteText(outside_ / "secret", "secret");
  }
  void TearDown() override { ::unsetenv("POKER_DEVICE_ROOT"); }

  TempFolder folder_;
  std::filesystem::path root_;
  std::filesystem::path outside_;
};

TEST_F(FilesTest, DevicePathsMapBelowTheRoot) {
  EXPECT_EQ(root_, folder_.path() / "device");
  EXPECT_EQ(MapDevicePath(u"\\My Documents\\PokerAvatar.storage"),
            root_ / "My Documents" / "PokerAvatar.storage");
  EXPECT_EQ(MapDevicePath(u"/Temp/x"), root_ / "Temp" / "x");
  // Repeated separators, "." parts and a trailing separator drop out, so several spellings give
  // one path.
  EXPECT_EQ(MapDevicePath(u"\\\\Temp\\.\\x\\"), root_ / "Temp" / "x");
  EXPECT_EQ(MapDevicePath(u"\\"), root_);
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "My Documents"));
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "Temp"));
}

TEST_F(FilesTest, PathsThatLeaveTheRootAreRefused) {
  // Three links: a folder and a file that lead out of the root, and one folder that stays within
  // it. Only the target decides whether a link is followed.
  std::filesystem::create_directory_symlink(outside_, root_ / "Temp" / "out");
  std::filesystem::create_symlink(outside_ / "secret", root_ / "Temp" / "secret");
  std::filesystem::create_directory_symlink(root_ / "My Documents", root_ / "Temp" / "docs");

  const char16_t* refused[] = {
      u"\\..\\outside\\secret",
      u"\\Temp\\..\\..\\outside\\secret",
      u"\\Temp\\out\\secret",       // a folder link that leads out
      u"\\Temp\\secret",            // a file link that leads out
      u"\\Temp\\out",
  };
  for (const char16_t* path : refused) {
    EXPECT_FALSE(MapDevicePath(path).has_value()) << platform::Utf16ToUtf8(path);
    // Opening has to refuse what mapping refuses.
    EXPECT_EQ(CreateFile(path, GENERIC_READ, 0, OPEN_EXISTING, 0), INVALID_HANDLE_VALUE);
  }
  // The refusal covers deleting too; the check after it shows that the file behind the link is
  // untouched.
  EXPECT_FALSE(DeleteFile(u"\\Temp\\secret"));
  EXPECT_TRUE(std::filesystem::exists(outside_ / "secret"));
  // A link that stays inside is followed.
  EXPECT_EQ(MapDevicePath(u"\\Temp\\docs\\a"), root_ / "My Documents" / "a");
}

// DevicePathBelow joins a foreign name to a folder and returns a device path, or nothing. The
// bound is the given folder, not the root: "..\x" below Temp would still lie inside the root, yet
// it is refused. So are absolute names, drive letters, control characters, the empty name and
// names for the folder itself.
TEST_F(FilesTest, NamesFromOutsideMustStayBelowTheirFolder) {
  struct Case {
    const char16_t* name;
    const char16_t* expected;  // null: refused
  };
  const Case cases[] = {
      {u"PokerSetup.bin", u"\\Temp\\PokerSetup.bin"},
      {u"sub\\a.bmp", u"\\Temp\\sub\\a.bmp"},
      {u"..\\x", nullptr},
      {u"a\\..\\..\\x", nullptr},
      {u"..", nullptr},
      {u".", nullptr},
      {u"\\Windows\\x", nullptr},
      {u"/etc/passwd", nullptr},
      {u"C:\\x", nullptr},
      {u"a\nb", nullptr},
      {u"", nullptr},
  };
  for (const Case& c : cases) {
    auto path = DevicePathBelow(u"\\Temp\\", c.name);
    // A null expectation must be told apart before the string is built, since a u16string cannot
    // be made from a null pointer.
    if (c.expected) {
      EXPECT_EQ(path, std::u16string(c.expected)) << platform::Utf16ToUtf8(c.name);
    } else {
      EXPECT_FALSE(path.has_value()) << platform::Utf16ToUtf8(c.name);
    }
  }
}

TEST_F(FilesTest, FileHandlesReadWriteSeekAndSize) {
  // CREATE_NEW demands that the file does not exist yet; the same call further down fails because
  // by then it does.
  FileHandle file = CreateFile(u"\\Temp\\data", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW, 0);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::uint32_t done = 0;
  EXPECT_TRUE(WriteFile(file, "0123456789", 10, &done));
  EXPECT_EQ(done, 10u);
  EXPECT_EQ(GetFileSize(file), 10u);
  // Four back from the end of 10 bytes is position 6, so the read that follows asks for 8 bytes
  // and gets the last 4.
  EXPECT_EQ(SetFilePointer(file, -4, FILE_END), 6u);
  char buffer[8] = {};
  EXPECT_TRUE(ReadFile(file, buffer, 8, &done));
  EXPECT_EQ(std::string(buffer, done), "6789");
  // Reading at the end succeeds with a count of 0; callers tell the end by the count, not by a
  // failure.
  EXPECT_TRUE(ReadFile(file, buffer, 8, &done));  // at the end
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(SetFilePointer(file, 2, FILE_BEGIN), 2u);
  // Relative to the 2 set just before, so 5; from there -6 would land at -1, which is refused.
  EXPECT_EQ(SetFilePointer(file, 3, FILE_CURRENT), 5u);
  EXPECT_EQ(SetFilePointer(file, -6, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_TRUE(FlushFileBuffers(file));
  EXPECT_TRUE(CloseFile(file));

  struct stat info {};
  ASSERT_EQ(::stat((root_ / "Temp" / "data").c_str(), &info), 0);
  // Files are made readable and writable for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_EQ(CreateFile(u"\\Temp\\data", GENERIC_WRITE, 0, CREATE_NEW, 0), INVALID_HANDLE_VALUE);
  FileHandle reader = CreateFile(u"\\Temp\\data", GENERIC_READ, 0, OPEN_EXISTING, 0);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  // A handle opened for reading refuses writes and sets the count to 0, overwriting the 10 or 0 of
  // an earlier call.
  EXPECT_FALSE(WriteFile(reader, "x", 1, &done));
  EXPECT_EQ(done, 0u);
  CloseFile(reader);

  // Truncation happens on opening, before any write.
  FileHandle truncated = CreateFile(u"\\Temp\\data", GENERIC_WRITE, 0, TRUNCATE_EXISTING, 0);
  EXPECT_EQ(GetFileSize(truncated), 0u);
  CloseFile(truncated);
  EXPECT_EQ(CreateFile(u"\\Temp\\missing", GENERIC_READ, 0, OPEN_EXISTING, 0),
            INVALID_HANDLE_VALUE);
  // OPEN_ALWAYS creates the file that OPEN_EXISTING has just failed to find, even when only read
  // access is asked for.
  FileHandle created = CreateFile(u"\\Temp\\missing", GENERIC_READ, 0, OPEN_ALWAYS, 0);
  EXPECT_NE(created, INVALID_HANDLE_VALUE);
  CloseFile(created);
  // A folder cannot be opened as a file.
  EXPECT_EQ(CreateFile(u"\\Temp", GENERIC_READ, 0, OPEN_EXISTING, 0), INVALID_HANDLE_VALUE);
}

TEST_F(FilesTest, WhatIsNoOrdinaryFileIsRefusedWithoutWaitingAndSaysWhy) {
  // A plain open of a pipe blocks until the other end is opened, so a wrong open would hang this
  // test rather than fail it. Opened for writing without waiting, a pipe that nobody reads fails
  // in the system call itself, hence the different reason for that case.
  ASSERT_EQ(::mkfifo((root_ / "Temp" / "pipe").c_str(), 0600), 0);
  const struct {
    const char16_t* path;
    std::uint32_t access;
    std::uint32_t disposition;
    const char* reason;
  } cases[] = {
      {u"\\Temp\\pipe", GENERIC_READ, OPEN_EXISTING, "not an ordinary file"},
      {u"\\Temp\\pipe", GENERIC_READ, OPEN_ALWAYS, "not an ordinary file"},
      {u"\\Temp\\pipe", GENERIC_WRITE, CREATE_ALWAYS, "No such device"},  // nobody reads it
      {u"\\Temp", GENERIC_READ, OPEN_EXISTING, "is a folder"},
      {u"\\Temp\\missing", GENERIC_READ, OPEN_EXISTING, "No such file"},
      {u"\\..\\outside\\secret", GENERIC_READ, OPEN_EXISTING, "outside the game's folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.path));
    EXPECT_EQ(CreateFile(c.path, c.access, 0, c.disposition, 0), INVALID_HANDLE_VALUE);
    // LastFileError describes the failed call just above, so it is read before any other file
    // call.
    EXPECT_NE(LastFileError().find(c.reason), std::string::npos) << LastFileError();
  }
}

TEST_F(FilesTest, FoldersRenamesAndDeletes) {
  EXPECT_TRUE(CreateDirectory(u"\\Temp\\Updates"));
  EXPECT_TRUE(CreateDirectory(u"\\Temp\\Updates"));  // already there is fine
  EXPECT_EQ(GetFileAttributes(u"\\Temp\\Updates"), FILE_ATTRIBUTE_DIRECTORY);
  // Only the last part of a path is created; a missing parent is an error.
  EXPECT_FALSE(CreateDirectory(u"\\Temp\\No\\Parent"));

  WriteText(root_ / "Temp" / "a", "a");
  WriteText(root_ / "Temp" / "b", "b");
  EXPECT_EQ(GetFileAttributes(u"\\Temp\\a"), FILE_ATTRIBUTE_NORMAL);
  // The refused move must leave "a" in place, as the next move needs it.
  EXPECT_FALSE(MoveFile(u"\\Temp\\a", u"\\Temp\\b"));  // never over an existing file
  EXPECT_TRUE(MoveFile(u"\\Temp\\a", u"\\Temp\\c"));
  // Attributes double as a test for existence: a name that is gone gives INVALID_FILE_ATTRIBUTES.
  EXPECT_EQ(GetFileAttributes(u"\\Temp\\a"), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(DeleteFile(u"\\Temp\\c"));
  EXPECT_FALSE(DeleteFile(u"\\Temp\\c"));
}

// Collects the names and attributes of a whole search in the order they are delivered, so tests
// can compare complete lists.
std::vector<std::pair<std::string, std::uint32_t>> Search(std::u16string_view pattern) {
  std::vector<std::pair<std::string, std::uint32_t>> found;
  FindData data;
  FindHandle search = FindFirstFile(pattern, &data);
  // No match gives a null handle, and then there is nothing to close.
  if (!search) return found;
  // FindFirstFile has already filled in the first entry, so it is recorded before the search moves
  // on.
  do {
    found.emplace_back(platform::Utf16ToUtf8(data.name), data.attributes);
  } while (FindNextFile(search, &data));
  EXPECT_TRUE(FindClose(search));
  return found;
}

TEST_F(FilesTest, SearchListsFoldersAndHiddenNamesInOrder) {
  // The names are written out of order and in mixed case to show that the listing sorts them.
  std::filesystem::path docs = root_ / "My Documents";
  WriteText(docs / "b.bmp", "bb");
  WriteText(docs / "A.JPG", "a");
  WriteText(docs / ".hidden.bmp", "h");
  WriteText(docs / "sub" / "c.bmp", "c");
  std::filesystem::create_directories(docs / ".cache");
  std::filesystem::create_directory_symlink(docs, docs / "loop");       // would never end
  std::filesystem::create_symlink(outside_ / "secret", docs / "leak.bmp");  // leads out
  std::filesystem::create_symlink(docs / "b.bmp", docs / "same.bmp");       // stays inside

  using Entries = std::vector<std::pair<std::string, std::uint32_t>>;
  // "*.*" also matches names without a dot, such as "sub". The search does not descend, so c.bmp
  // is absent, and the links "loop" and "leak.bmp" are left out. A leading dot marks a name as
  // hidden.
  EXPECT_EQ(Search(u"\\My Documents\\*.*"),
            (Entries{{".cache", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
                     {".hidden.bmp", FILE_ATTRIBUTE_HIDDEN},
                     {"A.JPG", FILE_ATTRIBUTE_NORMAL},
                     {"b.bmp", FILE_ATTRIBUTE_NORMAL},
                     {"same.bmp", FILE_ATTRIBUTE_NORMAL},
                     {"sub", FILE_ATTRIBUTE_DIRECTORY}}));
  // Patterns ignore case, so "*.BMP" finds "b.bmp".
  EXPECT_EQ(Search(u"\\My Documents\\*.BMP"),
            (Entries{{".hidden.bmp", FILE_ATTRIBUTE_HIDDEN},
                     {"b.bmp", FILE_ATTRIBUTE_NORMAL},
                     {"same.bmp", FILE_ATTRIBUTE_NORMAL}}));
  EXPECT_EQ(Search(u"\\My Documents\\?.jpg"), (Entries{{"A.JPG", FILE_ATTRIBUTE_NORMAL}}));

  FindData data;
  // A name without wildcards works as a search with one result; the next step then reports the
  // end.
  FindHandle single = FindFirstFile(u"\\My Documents\\b.bmp", &data);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(data.sizeLow, 2u);
  EXPECT_FALSE(FindNextFile(single, &data));
  FindClose(single);
  // No match, no such folder and a folder outside the root all give the same null handle.
  EXPECT_EQ(FindFirstFile(u"\\My Documents\\*.png", &data), nullptr);
  EXPECT_EQ(FindFirstFile(u"\\Nowhere\\*.*", &data), nullptr);
  EXPECT_EQ(FindFirstFile(u"\\..\\outside\\*.*", &data), nullptr);
  EXPECT_FALSE(FindClose(nullptr));
}

}  // namespace
