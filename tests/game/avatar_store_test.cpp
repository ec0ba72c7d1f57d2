/*
 * Checks the store of player pictures: built-in ones taken from a skin bank, followed by user
 * pictures kept in a storage file. The file is a plain run of fixed-size records, each holding the
 * pixels of one large picture; the medium and small sizes are made again on loading. Tests write
 * the file, build a store over it, then compare the store's bitmaps or the file after a save. The
 * store also saves when it is destroyed, so several tests end its scope before they read the file.
 * File failures are collected as messages, which ResetFileProblems returns and clears.
 */
#include "game/avatar_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/skin_bank.h"
#include "platform/file_problems.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "tests/game/game_test_folder.h"

namespace {

using game::AvatarStore;
using Bytes = std::vector<std::uint8_t>;

class AvatarStoreTest : public ::testing::Test {
 protected:
  // Runs after folder_ has been constructed, so the device file system already points at this
  // test's own folder.
  void SetUp() override { ASSERT_EQ(bank_.LoadSkinBank(game::kAvatarSkinBank), 1); }

  static std::filesystem::path StoragePath() {
    // Worked out afresh on each call, because the device root differs from one test to the next.
    return platform::MapDevicePath(game::kAvatarStoragePath).value();
  }

  // A record whose bytes tell the picture and the position apart.
  static Bytes Record(int picture) {
    Bytes record(AvatarStore::RecordSize());
    for (std::size_t i = 0; i < record.size(); ++i) {
      // Bytes wrap at 256. Record(1) starts 37, 48, and Record(2) starts 74, so mixed-up pictures
      // show at once. A large row is 68 x 3 = 204 bytes, so i / 204 adds one more for each row:
      // byte 204 of Record(1) is 37 + 2244 + 1 = 2282, kept as 234.
      record[i] = static_cast<std::uint8_t>(picture * 37 + i * 11 + i / 204);
    }
    return record;
  }

  static void WriteStorage(const Bytes& content) {
    // The storage is often written before any store exists, so its folder may not be there yet.
    std::filesystem::create_directories(StoragePath().parent_path());
    // The stream is a temporary that closes at the end of this statement, so the content is
    // written out before a store opens the file.
    std::ofstream(StoragePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()),
               static_cast<std::streamsize>(content.size()));
  }

  static Bytes ReadStorage() {
    std::ifstream file(StoragePath(), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), {});
  }

  static Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  static Bytes PixelsOf(const Bitmap* bitmap) {
    // A missing picture reads as no bytes, so the comparison fails instead of the test crashing.
    if (bitmap == nullptr || bitmap->GetPixels() == nullptr) return {};
    return Bytes(bitmap->GetPixels(), bitmap->GetPixels() + bitmap->GetTotalBytes());
  }

  // Adds one user picture in the three sizes, its large pixels from record.
  static void AddPicture(AvatarStore& store, const Bytes& record) {
    // One bitmap goes to each of the three lists, so that an index means the same picture in every
    // size. The pointers are handed to the store and not deleted here.
    auto* large = new Bitmap();
    ASSERT_NE(large->Create(game::kLargeAvatarWidth, game::kLargeAvatarHeight, PIXEL_BGR24,
                            ROT_NONE, false),
              nullptr);
    std::memcpy(large->GetPixels(), record.data(), record.size());
    // The smaller two get no pixels from the record; tests look for the large picture only, since
    // that is what a record holds.
    auto* medium = new Bitmap();
    medium->Create(game::kMediumAvatarWidth, game::kMediumAvatarHeight, PIXEL_BGR24, ROT_NONE,
                   false);
    auto* small = new Bitmap();
    small->Create(game::kSmallAvatarWidth, game::kSmallAvatarHeight, PIXEL_BGR24, ROT_NONE, false);
    store.AddLarge(large);
    store.AddMedium(medium);
    store.AddSmall(small);
  }

  GameTestFolder folder_;
  SkinBank bank_;
};

TEST_F(AvatarStoreTest, BuiltInPicturesComeFromTheBankInThreeSizes) {
  AvatarStore store(bank_);
  EXPECT_EQ(store.GetCount(), game::BUILTIN_AVATAR_COUNT);
  EXPECT_TRUE(std::filesystem::exists(StoragePath()));  // made empty on first run
  for (int index = 0; index < game::BUILTIN_AVATAR_COUNT; ++index) {
    // Builds a two-digit name: index 7 gives "avatar07", with "avatar07L" and "avatar07S" for the
    // other sizes. The checks compare pointers, so the store must hand out the bank's own bitmaps
    // and not copies.
    const std::string name = std::string("avatar") + (index < 10 ? "0" : "") +
                             std::to_string(index);
    EXPECT_EQ(store.GetMedium(index), bank_.GetSkinBitmap(name)) << index;
    EXPECT_EQ(store.GetLarge(index), bank_.GetSkinBitmap(name + "L")) << index;
    EXPECT_EQ(store.GetSmall(index), bank_.GetSkinBitmap(name + "S")) << index;
    EXPECT_EQ(store.GetMedium(index)->GetWidth(), 40);
    EXPECT_EQ(store.GetMedium(index)->GetHeight(), 31);
    EXPECT_EQ(store.GetLarge(index)->GetWidth(), 68);
    EXPECT_EQ(store.GetLarge(index)->GetHeight(), 50);
    EXPECT_EQ(store.GetSmall(index)->GetWidth(), 27);
    EXPECT_EQ(store.GetSmall(index)->GetHeight(), 21);
  }
}

TEST_F(AvatarStoreTest, RecordsLoadInFileOrderWithScaledSmallerSizes) {
  WriteStorage(Concat({Record(1), Record(2)}));
  AvatarStore store(bank_);
  // Twelve built-in pictures and two records make 14, so user pictures start at index 12.
  ASSERT_EQ(store.GetCount(), 14);
  EXPECT_EQ(PixelsOf(store.GetLarge(12)), Record(1));
  EXPECT_EQ(PixelsOf(store.GetLarge(13)), Record(2));

  // Nearest-pixel scaling of (0,0)-(66,48); the last column and row stay black.
  const Bitmap* large = store.GetLarge(13);
  struct Size {
    const Bitmap* bitmap;
    int width;
    int height;
  };
  for (Size size : {Size{store.GetMedium(13), 40, 31}, Size{store.GetSmall(13), 27, 21}}) {
    ASSERT_EQ(size.bitmap->GetWidth(), size.width);
    ASSERT_EQ(size.bitmap->GetHeight(), size.height);
    EXPECT_EQ(size.bitmap->GetPixel(0, 0), large->GetPixel(0, 0));
    // For the medium size this is pixel (38, 29) and for the small one (25, 19); both must come
    // from (66, 48) of the large picture.
    EXPECT_EQ(size.bitmap->GetPixel(size.width - 2, size.height - 2), large->GetPixel(66, 48));
    EXPECT_EQ(size.bitmap->GetPixel(size.width - 1, 3), 0u);
    EXPECT_EQ(size.bitmap->GetPixel(3, size.height - 1), 0u);
  }
}

TEST_F(AvatarStoreTest, IndexOutsideTheStoreGivesPictureZero) {
  WriteStorage(Record(1));
  AvatarStore store(bank_);
  // Twelve built-in pictures and one record give a count of 13, so GetCount() is the first index
  // past the end.
  for (int index : {-1, store.GetCount(), 1000}) {
    EXPECT_EQ(store.GetMedium(index), store.GetMedium(0)) << index;
    EXPECT_EQ(store.GetLarge(index), store.GetLarge(0)) << index;
    EXPECT_EQ(store.GetSmall(index), store.GetSmall(0)) << index;
  }
}

TEST_F(AvatarStoreTest, OnlyUserPicturesCanBeRemovedAndLaterOnesMoveDown) {
  WriteStorage(Concat({Record(1), Record(2)}));
  AvatarStore store(bank_);
  // 11 is the last built-in picture and 14 the first index past the end; both are refused, and the
  // count below stays as it was.
  EXPECT_EQ(store.Remove(11), 0);
  EXPECT_EQ(store.Remove(14), 0);
  EXPECT_EQ(store.Remove(-1), 0);
  EXPECT_EQ(store.GetCount(), 14);
  EXPECT_EQ(store.Remove(12), 1);
  EXPECT_EQ(store.GetCount(), 13);
  // The second record was at 13 and now answers at 12; the medium list must shift along with the
  // large one.
  EXPECT_EQ(PixelsOf(store.GetLarge(12)), Record(2));
  EXPECT_EQ(store.GetMedium(12)->GetWidth(), 40);
}

TEST_F(AvatarStoreTest, UserPicturesAreSavedWholeAtExitAndReadAgain) {
  WriteStorage(Record(1));
  {
    // The inner scope ends the store's life, and its destructor does the saving that is checked
    // next.
    AvatarStore store(bank_);
    AddPicture(store, Record(5));
    EXPECT_EQ(store.GetCount(), 14);
  }
  EXPECT_EQ(ReadStorage(), Concat({Record(1), Record(5)}));
  AvatarStore again(bank_);
  ASSERT_EQ(again.GetCount(), 14);
  EXPECT_EQ(PixelsOf(again.GetLarge(13)), Record(5));
}

TEST_F(AvatarStoreTest, SavingWithoutUserPicturesLeavesAnEmptyFile) {
  WriteStorage(Record(1));
  AvatarStore store(bank_);
  ASSERT_EQ(store.Remove(12), 1);
  // Saved by hand while the store is alive, because its destructor runs only after the checks.
  // With nothing to keep, the file is emptied and not deleted.
  EXPECT_EQ(store.SaveAvatarStorage(), 1);
  EXPECT_TRUE(std::filesystem::exists(StoragePath()));
  EXPECT_EQ(std::filesystem::file_size(StoragePath()), 0u);
}

TEST_F(AvatarStoreTest, ShortLastRecordIsKeptBlackWhereCutAndSavedWhole) {
  Bytes cut = Record(3);
  // Half of 10200 bytes is 5100, exactly 25 of the 50 rows; the other 25 are expected as zeros.
  cut.resize(cut.size() / 2);
  WriteStorage(Concat({Record(1), Record(2), cut}));
  Bytes padded = cut;
  padded.resize(Record(3).size(), 0);
  {
    AvatarStore store(bank_);
    EXPECT_EQ(store.GetCount(), 15);
    EXPECT_EQ(PixelsOf(store.GetLarge(14)), padded);
  }
  // The storage held two and a half records before; the save at destruction fills the last one up
  // to full length.
  EXPECT_EQ(ReadStorage(), Concat({Record(1), Record(2), padded}));
}

TEST_F(AvatarStoreTest, FailedSaveIsToldAndKeepsTheOldFile) {
  const Bytes old = Concat({Record(1), Record(2)});
  WriteStorage(old);
  AvatarStore store(bank_);
  AddPicture(store, Record(7));
  // Planted where a fixed temporary name would be: never written through.
  const std::filesystem::path outside = folder_.path() / "outside";
  std::ofstream(outside) << "not yours";
  // A hard link shares the content of "outside", so writing through this name would change that
  // file too, which the last check would notice.
  std::filesystem::create_hard_link(outside, StoragePath().string() + ".tmp");
  // The new file cannot be made while its folder is taken by a plain file.
  const std::filesystem::path documents = StoragePath().parent_path();
  const std::filesystem::path moved = folder_.path() / "documents";
  std::filesystem::rename(documents, moved);
  // With a plain file in place of the folder, no path below it can be created, so the save has to
  // fail.
  std::ofstream(documents) << "";
  EXPECT_EQ(store.SaveAvatarStorage(), 0);
  // Returns the collected messages and clears them, so the count covers this one failed save.
  const std::vector<std::u16string> told = platform::ResetFileProblems();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(u"cannot be saved"), std::u16string::npos);

  std::filesystem::remove(documents);
  std::filesystem::rename(moved, documents);
  EXPECT_EQ(ReadStorage(), old);
  // The failure must not cost the pictures in memory: once the folder is back, the same store
  // saves all three.
  EXPECT_EQ(store.SaveAvatarStorage(), 1);
  EXPECT_EQ(ReadStorage(), Concat({Record(1), Record(2), Record(7)}));
  std::ifstream kept(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not yours");
}

TEST_F(AvatarStoreTest, StoreThatCannotBeReadIsNeverWrittenOverAndTheUserTold) {
  const struct {
    const char* label;
    void (*make)(const std::filesystem::path& store);
    const char* reason;
  } cases[] = {
      // A pipe must not be waited on.
      {"pipe", [](const std::filesystem::path& store) { ::mkfifo(store.c_str(), 0600); },
       "not an ordinary file"},
      {"folder", [](const std::filesystem::path& store) { std::filesystem::create_directory(store); },
       "is a folder"},
      {"too large",
       [](const std::filesystem::path& store) {
         std::ofstream(store) << "";
         // 1001 records' worth, 10,210,200 bytes, set by length alone without writing any pixel
         // data.
         std::filesystem::resize_file(store, 1001u * 10200u);
       },
       "more than the game can show"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::create_directories(StoragePath().parent_path());
    // The cases share one folder, so what the case before left at this path has to go first.
    std::filesystem::remove_all(StoragePath());
    c.make(StoragePath());
    const auto before = std::filesystem::status(StoragePath()).type();
    {
      AvatarStore store(bank_);
      EXPECT_EQ(store.GetCount(), game::BUILTIN_AVATAR_COUNT);
      AddPicture(store, Record(4));
      // The refusal lasts for the store's whole life, so pictures added later do not lead to a
      // write either.
      EXPECT_EQ(store.SaveAvatarStorage(), 0);
    }
    EXPECT_EQ(std::filesystem::status(StoragePath()).type(), before);
    const std::vector<std::u16string> told = platform::ResetFileProblems();
    // Loading, the explicit save and the one at destruction all meet the same bad storage, yet the
    // user is told once.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(platform::Utf8ToUtf16(StoragePath().string())), std::u16string::npos);
    EXPECT_NE(told[0].find(platform::Utf8ToUtf16(c.reason)), std::u16string::npos);
  }
}

}  // namespace
