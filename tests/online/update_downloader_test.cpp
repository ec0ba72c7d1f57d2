/*
 * Runs the update downloader against a scratch registry, cache folder and fake installer. A test
 * usually stores a resume record and a partial file, sets the total size and perhaps a signature,
 * and calls StartUpdateDownload, which asks for a chunk, starts the installer or rejects the file.
 * Chunk requests are collected in requested, and the results are read back from the registry and
 * the disk. Size and signature have to be set before the start, because the start already judges
 * the file on disk.
 */
#include "online/update_downloader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "online/update_file_name.h"
#include "platform/registry.h"
#include "tests/online/fake_installer.h"
#include "tests/online/update_signing.h"
#include "tests/platform/temp_folder.h"

namespace online {
namespace {

namespace fs = std::filesystem;

// Values step by 7 and wrap at 256, so a lost or misplaced byte shows up in a comparison. Another
// first value marks another chunk: Bytes(3, 9) is 9, 16, 23.
std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first = 0) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(first + i * 7);
  return bytes;
}

// The braces build the vector from the iterator pair, which reads the raw bytes to the end; a file
// that can't be opened gives an empty vector.
std::vector<std::uint8_t> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A scratch registry, cache folder and installer that writes down how it was started.
class UpdateDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("POKER_REGISTRY", (scratch.path() / "registry").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (scratch.path() / "cache").c_str(), 1);
    // The reload must come after the variables are set, or the registry would still be the one
    // loaded before. For the same reason UpdateFolder is asked for only now and not when the
    // downloader is constructed.
    platform::ReloadRegistry();
    downloader.SetDirectory(UpdateFolder());
  }
  void TearDown() override {
    ::unsetenv("POKER_REGISTRY");
    ::unsetenv("XDG_CACHE_HOME");
    // Reloading once the variables are gone keeps later tests in the same process from seeing this
    // test's scratch registry.
    platform::ReloadRegistry();
  }

  // What a later run of the game finds in the registry.
  UpdateResumeRecord StoredRecord() {
    // A fresh record is filled from the registry (false loads, true saves), so the checks see what
    // was stored and not what the downloader holds in memory.
    UpdateResumeRecord record;
    LoadSaveResumeRecord(record, false);
    return record;
  }
  void StoreRecord(std::int32_t version, std::int32_t done, std::int32_t count,
                   const std::string& name) {
    UpdateResumeRecord record{version, done, count, {}};
    record.SetFileName(name);
    LoadSaveResumeRecord(record, true);
  }
  // Members are built in this order and destroyed in reverse: the folder must exist before the
  // installer is given its path, and requested before the downloader whose callback fills it.
  TempFolder scratch;
  online_tests::FakeInstaller installer{scratch.path()};
  std::vector<std::int32_t> requested;
  UpdateDownloader downloader{[this](std::int32_t chunk) { requested.push_back(chunk); }};
};

TEST_F(UpdateDownloaderTest, AFirstDownloadAsksForChunkOneAndRemembersTheVersion) {
  // The announced name "p.bin" gives only its extension; the local name is made from the version,
  // hence update-27.bin.
  downloader.SetTotalSize(1000);
  EXPECT_EQ(downloader.StartUpdateDownload(27, "p.bin", 4), UpdateStart::kChunkRequested);
  EXPECT_EQ(requested, std::vector<std::int32_t>{1});
  const UpdateResumeRecord stored = StoredRecord();
  EXPECT_EQ(stored.version, 27);
  EXPECT_EQ(stored.chunksDone, 0);
  EXPECT_EQ(stored.chunkCount, 4);
  EXPECT_EQ(stored.FileName(), "update-27.bin");
  EXPECT_EQ(downloader.FilePath(), UpdateFolder() / "update-27.bin");
}

TEST_F(UpdateDownloaderTest, AnInterruptedDownloadGoesOnWithTheFirstMissingChunk) {
  // With 5 of 9 chunks done and 500 bytes on disk, within the total of 900, the next chunk is 5 +
  // 1 = 6.
  StoreRecord(27, 5, 9, "update-27.bin");
  WriteAll(UpdateFolder() / "update-27.bin", Bytes(500));
  downloader.SetTotalSize(900);
  downloader.StartUpdateDownload(27, "p.bin", 9);
  EXPECT_EQ(requested, std::vector<std::int32_t>{6});
  EXPECT_EQ(downloader.GetChunksDone(), 5);
}

TEST_F(UpdateDownloaderTest, AMissingOrOverlongFileStartsOverFromChunkOne) {
  // 0 stands for no file at all, not an empty one; 1200 is more than the total of 900. In both
  // cases the recorded 5 chunks can't be relied on, so the count returns to 0.
  for (const std::size_t leftOver : {std::size_t{0}, std::size_t{1200}}) {
    requested.clear();
    StoreRecord(27, 5, 9, "update-27.bin");
    const fs::path file = UpdateFolder() / "update-27.bin";
    fs::remove(file);
    if (leftOver > 0) WriteAll(file, Bytes(leftOver));
    downloader.SetTotalSize(900);
    downloader.StartUpdateDownload(27, "p.bin", 9);
    EXPECT_EQ(requested, std::vector<std::int32_t>{1}) << leftOver;
    EXPECT_EQ(StoredRecord().chunksDone, 0);
    EXPECT_FALSE(fs::exists(file));
  }
}

TEST_F(UpdateDownloaderTest, ANewerVersionDeletesTheOlderFile) {
  // The old version is recorded as complete, 2 of 2 chunks, yet announcing 28 must discard it and
  // not install it.
  StoreRecord(27, 2, 2, "update-27.bin");
  WriteAll(UpdateFolder() / "update-27.bin", Bytes(100));
  downloader.SetTotalSize(100);
  downloader.StartUpdateDownload(28, "p.bin", 3);
  EXPECT_EQ(requested, std::vector<std::int32_t>{1});
  EXPECT_FALSE(fs::exists(UpdateFolder() / "update-27.bin"));
  EXPECT_EQ(StoredRecord().FileName(), "update-28.bin");
  EXPECT_TRUE(installer.Lines(false).empty());
}

TEST_F(UpdateDownloaderTest, TheFileNeverGrowsPastTheTotalSize) {
  downloader.SetTotalSize(1000);
  downloader.StartUpdateDownload(27, "p.bin", 2);
  ASSERT_TRUE(downloader.AppendChunk(Bytes(900)));
  // Only 1000 - 900 = 100 bytes of this chunk fit, so its second half is dropped and the call
  // still succeeds.
  ASSERT_TRUE(downloader.AppendChunk(Bytes(200, 9)));
  std::vector<std::uint8_t> expected = Bytes(900);
  const std::vector<std::uint8_t> tail = Bytes(100, 9);
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(ReadAll(downloader.FilePath()), expected);
  // The file is already full: nothing is written, but this does not count as a failure.
  EXPECT_TRUE(downloader.AppendChunk(Bytes(10)));
  EXPECT_EQ(fs::file_size(downloader.FilePath()), 1000u);
}

TEST_F(UpdateDownloaderTest, OnlyASignedCompleteFileReachesTheInstallerWithItsPathAlone) {
  const std::vector<std::uint8_t> update = Bytes(3000);
  const std::optional<std::string> signature = online_tests::SignUpdate(update);
  // Without a signature from the test's own key the accepting path can't be exercised, so the test
  // is skipped, not failed.
  if (!signature) GTEST_SKIP() << "the build trusts a configured key";
  // All 3 chunks are recorded and the file has its full 3000 bytes, so the start goes straight to
  // the check without requesting anything.
  StoreRecord(27, 3, 3, "update-27.bin");
  const fs::path file = UpdateFolder() / "update-27.bin";
  WriteAll(file, update);
  downloader.SetTotalSize(3000);
  downloader.SetSignature(*signature);
  EXPECT_EQ(downloader.StartUpdateDownload(27, "p.bin", 3), UpdateStart::kInstallerStarted);
  EXPECT_TRUE(requested.empty());
  EXPECT_EQ(installer.Lines(true), (std::vector<std::string>{"1", file.string()}));
}

TEST_F(UpdateDownloaderTest, AFileThatFailsItsCheckIsDeletedAndNeverInstalled) {
  const std::vector<std::uint8_t> update = Bytes(3000);
  const std::optional<std::string> signature = online_tests::SignUpdate(update);
  if (!signature) GTEST_SKIP() << "the build trusts a configured key";
  std::vector<std::uint8_t> tampered = update;
  // Flipping one bit of the last byte leaves the size at 3000, so the length can't give the change
  // away; only the signature check can.
  tampered[2999] ^= 1;
  struct Case {
    std::vector<std::uint8_t> file;
    std::string signature;
  };
  const Case cases[] = {{tampered, *signature}, {update, std::string(128, '0')}, {update, "zz"}};
  for (const Case& c : cases) {
    // A rejection clears the record and deletes the file, so each case has to set up both again.
    StoreRecord(27, 3, 3, "update-27.bin");
    const fs::path file = UpdateFolder() / "update-27.bin";
    WriteAll(file, c.file);
    downloader.SetTotalSize(3000);
    downloader.SetSignature(c.signature);
    EXPECT_EQ(downloader.StartUpdateDownload(27, "p.bin", 3), UpdateStart::kRejected);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(StoredRecord().version, 0);
    EXPECT_EQ(StoredRecord().chunksDone, 0);
  }
  EXPECT_TRUE(installer.Lines(false).empty());
}

TEST_F(UpdateDownloaderTest, AnnouncedNamesNeverLeaveThePrivateFolder) {
  // Only a plain last extension survives from the announced name: "pkg.tar.gz" gives gz. Names
  // with no extension, a leading dot or a slash after the dot fall back to bin.
  const struct {
    const char* announced;
    const char* local;
  } cases[] = {
      {"../../x", "update-30.bin"},     {"/etc/x", "update-30.bin"},
      {"a\"b", "update-30.bin"},        {"p.AppImage", "update-30.AppImage"},
      {"pkg.tar.gz", "update-30.gz"},   {".hidden", "update-30.bin"},
      {"x.a/b", "update-30.bin"},       {"", "update-30.bin"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocalUpdateName(30, c.announced), c.local) << c.announced;
    downloader.SetTotalSize(10);
    // Each round announces version 30, so the version is reset to make the start a new download
    // and not a continuation of the previous round.
    downloader.SetVersion(0);
    downloader.StartUpdateDownload(30, c.announced, 1);
    ASSERT_TRUE(downloader.AppendChunk(Bytes(10)));
    EXPECT_EQ(downloader.FilePath(), UpdateFolder() / c.local);
  }
  // Nothing but the downloads was written anywhere else.
  std::vector<std::string> elsewhere;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch.path())) {
    if (entry.is_regular_file() && entry.path().parent_path() != UpdateFolder()) {
      elsewhere.push_back(fs::relative(entry.path(), scratch.path()));
    }
  }
  // Directory iteration has no defined order, so the names are sorted before the comparison.
  std::sort(elsewhere.begin(), elsewhere.end());
  EXPECT_EQ(elsewhere, (std::vector<std::string>{"installer", "registry"}));
  // The three names fail for different reasons: a path in front, no version number, and no
  // extension.
  EXPECT_FALSE(IsLocalUpdateName("../update-1.bin"));
  EXPECT_FALSE(IsLocalUpdateName("update-.bin"));
  EXPECT_FALSE(IsLocalUpdateName("update-1"));
}

TEST_F(UpdateDownloaderTest, TheFolderIsPrivateAndALinkInItIsNeverFollowed) {
  struct stat folder {};
  ASSERT_EQ(::lstat(UpdateFolder().c_str(), &folder), 0);
  // The mask drops the file type bits, leaving only the permissions. lstat is used because stat
  // would report the target if the folder were a link.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  ::chmod(UpdateFolder().c_str(), 0755);
  // Setting a folder that already exists must also tighten its mode, here from 0755 back to 0700.
  EXPECT_TRUE(downloader.SetDirectory(UpdateFolder()));
  ASSERT_EQ(::lstat(UpdateFolder().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  downloader.SetTotalSize(10);
  downloader.StartUpdateDownload(31, "p.bin", 1);
  const fs::path outside = scratch.path() / "outside";
  WriteAll(outside, Bytes(3));
  // Starting leaves no file at this path, so the link can be put there before the first chunk.
  // Appending must then fail and leave the 3 bytes outside unchanged.
  fs::create_symlink(outside, downloader.FilePath());
  EXPECT_FALSE(downloader.AppendChunk(Bytes(10)));
  EXPECT_EQ(ReadAll(outside), Bytes(3));
  // Starting again removes the link itself, never its target.
  downloader.SetVersion(0);
  downloader.StartUpdateDownload(31, "p.bin", 1);
  EXPECT_FALSE(fs::is_symlink(downloader.FilePath()));
  EXPECT_EQ(ReadAll(outside), Bytes(3));
}

}  // namespace
}  // namespace online
