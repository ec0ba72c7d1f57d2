/*
 * Keeps the player pictures in three sizes, in three lists where one index stands for the same
 * picture. The built-in ones come first and belong to the skin bank; the user's follow and are
 * deleted here. Only the large size goes to the file, as records of fixed length, and loading
 * scales the other two from it. The constructor loads and the destructor saves; storageRead_ links
 * the two, so that a failed load blocks the later save and the file is not overwritten.
 */
#include "game/avatar_store.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/skin_bank.h"
#include "platform/file_problems.h"
#include "platform/files.h"
#include "platform/text_codec.h"

namespace game {
namespace {

// More than anyone collects; a larger file is not read into memory.
constexpr std::uint32_t kMaxUserPictures = 1000;

// A 24-bit heap picture over zeroed pixels, so the edges that scaling leaves unwritten are
// black rather than stale memory (they are stored and sent on).
Bitmap* NewZeroedBitmap(int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * height;
  auto* pixels = static_cast<std::uint8_t*>(std::calloc(count, 3));
  if (pixels == nullptr) return nullptr;
  return new Bitmap(pixels, STORAGE_HEAP, width, height, PIXEL_BGR24, ROT_NONE);
}

// The large picture's area without its last column and row, scaled onto a smaller one.
Bitmap* ScaledFrom(Bitmap& large, int width, int height) {
  Bitmap* scaled = NewZeroedBitmap(width, height);
  if (scaled != nullptr) {
    scaled->StretchBlit(0, 0, width - 2, height - 2, &large, 0, 0, kLargeAvatarWidth - 2,
                        kLargeAvatarHeight - 2);
  }
  return scaled;
}

// Numbers below 10 get a leading zero: 5 with "L" gives avatar05L, and 12 without a suffix gives
// avatar12.
std::string BuiltInName(int index, std::string_view size) {
  return std::string("avatar") + (index < 10 ? "0" : "") + std::to_string(index) +
         std::string(size);
}

// The store's file as the user knows it, for messages.
std::string StorageFileName() {
  const auto path = platform::MapDevicePath(kAvatarStoragePath);
  return path ? path->string() : platform::Utf16ToUtf8(kAvatarStoragePath);
}

// The message's promise rests on storageRead_: the load returns with it still false after each of
// these reports, and SaveAvatarStorage then writes nothing.
void TellUnreadable(const std::string& why) {
  platform::ReportFileProblem(platform::Utf8ToUtf16(
      "The picture store \"" + StorageFileName() + "\" cannot be read (" + why +
      "). It is left as it is: your own pictures are not shown, and pictures added now are not "
      "kept."));
}

bool IsIndexIn(const std::vector<Bitmap*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size());
}

// An index outside the list gives the first picture, so a stale choice still shows something; an
// empty list gives null.
Bitmap* PictureOrFirst(const std::vector<Bitmap*>& list, int index) {
  if (IsIndexIn(list, index)) return list[index];
  return list.empty() ? nullptr : list.front();
}

// Returns the new length, so the added picture's index is one less.
int Append(std::vector<Bitmap*>& list, Bitmap* bitmap) {
  list.push_back(bitmap);
  return static_cast<int>(list.size());
}

}  // namespace

AvatarStore::AvatarStore(SkinBank& avatarBank) {
  for (auto [list, size] : {std::pair{&medium_, ""}, std::pair{&large_, "L"},
                            std::pair{&small_, "S"}}) {
    for (int index = 0; index < BUILTIN_AVATAR_COUNT; ++index) {
      list->push_back(avatarBank.GetSkinBitmap(BuiltInName(index, size)));
    }
  }
  LoadOrSave(false);
}

AvatarStore::~AvatarStore() {
  // Saving comes first because it reads the pixels of the large pictures that the loop below
  // deletes.
  LoadOrSave(true);
  for (std::vector<Bitmap*>* list : {&medium_, &large_, &small_}) {
    for (std::size_t index = BUILTIN_AVATAR_COUNT; index < list->size(); ++index) {
      delete (*list)[index];
    }
    list->clear();
  }
}

// A new picture has to be added to all three lists, or the same index would stand for different
// pictures.
int AvatarStore::AddMedium(Bitmap* bitmap) { return Append(medium_, bitmap); }
int AvatarStore::AddLarge(Bitmap* bitmap) { return Append(large_, bitmap); }
int AvatarStore::AddSmall(Bitmap* bitmap) { return Append(small_, bitmap); }

Bitmap* AvatarStore::GetMedium(int index) const { return PictureOrFirst(medium_, index); }
Bitmap* AvatarStore::GetLarge(int index) const { return PictureOrFirst(large_, index); }
Bitmap* AvatarStore::GetSmall(int index) const { return PictureOrFirst(small_, index); }

// Deletes the bitmaps at once, so a screen still showing them must fetch others before it draws
// again. The file changes only with the next save.
int AvatarStore::Remove(int index) {
  if (index < BUILTIN_AVATAR_COUNT || index >= GetCount()) return 0;
  for (std::vector<Bitmap*>* list : {&medium_, &large_, &small_}) {
    if (!IsIndexIn(*list, index)) continue;
    delete (*list)[index];
    list->erase(list->begin() + index);
  }
  return 1;
}

int AvatarStore::LoadOrSave(bool save) {
  return save ? SaveAvatarStorage() : LoadAvatarStorage();
}

void AvatarStore::AddFromRecord(std::uint8_t* record) {
  // The record itself is handed over as the bitmap's heap storage; the load loop does not free it
  // after this.
  auto* large = new Bitmap(record, STORAGE_HEAP, kLargeAvatarWidth, kLargeAvatarHeight,
                           PIXEL_BGR24, ROT_NONE);
  AddLarge(large);
  // When memory for a scaled picture runs out, a null is appended, which keeps the three lists
  // equally long.
  AddMedium(ScaledFrom(*large, kMediumAvatarWidth, kMediumAvatarHeight));
  AddSmall(ScaledFrom(*large, kSmallAvatarWidth, kSmallAvatarHeight));
}

int AvatarStore::LoadAvatarStorage() {
  storageRead_ = false;
  // OPEN_ALWAYS creates a missing file, so a first run reads an empty store and may save later.
  const platform::FileHandle file =
      platform::CreateFile(kAvatarStoragePath, platform::GENERIC_READ, 0, platform::OPEN_ALWAYS,
                           platform::FILE_ATTRIBUTE_NORMAL);
  if (file == platform::INVALID_HANDLE_VALUE) {
    TellUnreadable(platform::LastFileError());
    return 0;
  }
  const auto recordSize = static_cast<std::uint32_t>(RecordSize());
  const std::uint32_t size = platform::GetFileSize(file);
  if (size == 0xFFFFFFFF || size > kMaxUserPictures * recordSize) {
    platform::CloseFile(file);
    TellUnreadable("it holds more than the game can show");
    return 0;
  }
  bool failed = false;
  // A short last record is a picture cut off: it is kept, its missing part black, and written
  // back whole.
  for (std::uint32_t read = 0; read < size;) {
    // Zeroed because the last read may fill only the start of the record.
    auto* record = static_cast<std::uint8_t*>(std::calloc(recordSize, 1));
    std::uint32_t done = 0;
    failed = record == nullptr || !platform::ReadFile(file, record, recordSize, &done);
    // A read that delivers nothing ends the loop even below the reported size; otherwise it would
    // never finish.
    if (failed || done == 0) {
      std::free(record);
      break;
    }
    AddFromRecord(record);
    // If a record were 100 bytes, a file of 250 would take three passes of 100, 100 and 50 and
    // give three pictures.
    read += done;
  }
  platform::CloseFile(file);
  if (failed) {
    TellUnreadable("a part of it could not be read");
    return 0;
  }
  storageRead_ = true;
  return 1;
}

int AvatarStore::SaveAvatarStorage() {
  // A store that could not be read holds pictures that this run does not know.
  if (!storageRead_) return 0;
  const auto recordSize = static_cast<std::size_t>(RecordSize());
  std::vector<std::uint8_t> records;
  // The minimum keeps the unsigned subtraction from wrapping to a huge number when the list is
  // shorter than the built-in count.
  records.reserve((large_.size() - std::min<std::size_t>(large_.size(), BUILTIN_AVATAR_COUNT)) *
                  recordSize);
  for (std::size_t index = BUILTIN_AVATAR_COUNT; index < large_.size(); ++index) {
    const Bitmap* large = large_[index];
    // A picture with too few bytes would make the copy below read past its pixels. Returning here,
    // before anything is written, leaves the old file whole.
    if (large == nullptr || large->GetPixels() == nullptr ||
        large->GetTotalBytes() < static_cast<int>(recordSize)) {
      return 0;
    }
    records.insert(records.end(), large->GetPixels(), large->GetPixels() + recordSize);
  }
  if (!platform::WriteFileAtomically(kAvatarStoragePath, records)) {
    platform::ReportFileProblem(platform::Utf8ToUtf16(
        "The pictures cannot be saved in \"" + StorageFileName() + "\": " +
        platform::LastFileError() + ". The file is left as it was."));
    return 0;
  }
  return 1;
}

}  // namespace game
