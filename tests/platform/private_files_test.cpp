#include "platform/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "tests/platform/temp_folder.h"

namespace {

using Path = std::filesystem::path;

// Whatever stands at the file's name in place of a regular file is refused at once: a pipe
// would otherwise hold the open until somebody wrote to it, and a link could lead anywhere.
TEST(PrivateFilesTest, WhatIsNoRegularFileIsRefusedWithoutWaitingOnIt) {
  struct Case {
    const char* what;
    std::function<void(const Path& file, const Path& elsewhere)> plant;
  };
  const std::vector<Case> cases = {
      {"a pipe", [](const Path& file, const Path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"a folder", [](const Path& file, const Path&) { std::filesystem::create_directory(file); }},
      {"a link", [](const Path& file, const Path& elsewhere) {
         std::filesystem::create_symlink(elsewhere, file);
       }},
  };
  const std::uint8_t bytes[] = {1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const Path folder = temp.path() / "update";
    ASSERT_TRUE(platform::MakePrivateFolder(folder));
    const Path elsewhere = temp.path() / "elsewhere";
    { const bool made = platform::AppendPrivateFile(elsewhere, bytes); ASSERT_TRUE(made); }
    const Path file = folder / "update-1";
    c.plant(file, elsewhere);

    EXPECT_FALSE(platform::AppendPrivateFile(file, bytes));
    EXPECT_FALSE(platform::ReadPrivateFile(file, 1000).has_value());
    EXPECT_FALSE(platform::PrivateFileSize(file).has_value());
    EXPECT_EQ(std::filesystem::file_size(elsewhere), sizeof(bytes));
  }
}

}  // namespace
