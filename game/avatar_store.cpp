#include "game/avatar_store.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "graphics/bitmap.h"
#include "graphics/skin_bank.h"
#include "platform/files.h"

namespace game {
namespace {

constexpr std::u16string_view kTemporaryStoragePath =
    u"\\My Documents\\PokerAvatar.storage.tmp";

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

std::string BuiltInName(int index, std::string_view size) {
  return std::string("avatar") + (index < 10 ? "0" : "") + std::to_string(index) +
         std::string(size);
}

// Reads until size bytes are in or the file ends; the count read.
std::uint32_t ReadUpTo(platform::FileHandle file, std::uint8_t* buffer, std::uint32_t size) {
  std::uint32_t total = 0;
  while (total < size) {
    std::uint32_t done = 0;
    if (!platform::ReadFile(file, buffer + total, size - total, &done) || done == 0) break;
    total += done;
  }
  return total;
}

bool WriteAll(platform::FileHandle file, const std::uint8_t* data, std::uint32_t size) {
  std::uint32_t done = 0;
  return platform::WriteFile(file, data, size, &done) && done == size;
}

// Puts the written temporary file in the store's place in one step, so a reader finds the
// old file or the new one, never a part.
bool ReplaceStorageFile() {
  const auto from = platform::MapDevicePath(kTemporaryStoragePath);
  const auto to = platform::MapDevicePath(kAvatarStoragePath);
  if (!from || !to) return false;
  std::error_code error;
  std::filesystem::rename(*from, *to, error);
  return !error;
}

bool IsIndexIn(const std::vector<Bitmap*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size());
}

Bitmap* PictureOrFirst(const std::vector<Bitmap*>& list, int index) {
  if (IsIndexIn(list, index)) return list[index];
  return list.empty() ? nullptr : list.front();
}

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
  LoadOrSave(true);
  for (std::vector<Bitmap*>* list : {&medium_, &large_, &small_}) {
    for (std::size_t index = BUILTIN_AVATAR_COUNT; index < list->size(); ++index) {
      delete (*list)[index];
    }
    list->clear();
  }
}

int AvatarStore::AddMedium(Bitmap* bitmap) { return Append(medium_, bitmap); }
int AvatarStore::AddLarge(Bitmap* bitmap) { return Append(large_, bitmap); }
int AvatarStore::AddSmall(Bitmap* bitmap) { return Append(small_, bitmap); }

Bitmap* AvatarStore::GetMedium(int index) const { return PictureOrFirst(medium_, index); }
Bitmap* AvatarStore::GetLarge(int index) const { return PictureOrFirst(large_, index); }
Bitmap* AvatarStore::GetSmall(int index) const { return PictureOrFirst(small_, index); }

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
  auto* large = new Bitmap(record, STORAGE_HEAP, kLargeAvatarWidth, kLargeAvatarHeight,
                           PIXEL_BGR24, ROT_NONE);
  AddLarge(large);
  AddMedium(ScaledFrom(*large, kMediumAvatarWidth, kMediumAvatarHeight));
  AddSmall(ScaledFrom(*large, kSmallAvatarWidth, kSmallAvatarHeight));
}

int AvatarStore::LoadAvatarStorage() {
  const platform::FileHandle file =
      platform::CreateFile(kAvatarStoragePath, platform::GENERIC_READ, 0, platform::OPEN_ALWAYS,
                           platform::FILE_ATTRIBUTE_NORMAL);
  if (file == platform::INVALID_HANDLE_VALUE) return 0;
  const auto recordSize = static_cast<std::uint32_t>(RecordSize());
  // A short last record is a picture cut off: only whole ones are taken.
  for (;;) {
    auto* record = static_cast<std::uint8_t*>(std::calloc(recordSize, 1));
    if (record == nullptr || ReadUpTo(file, record, recordSize) != recordSize) {
      std::free(record);
      break;
    }
    AddFromRecord(record);
  }
  platform::CloseFile(file);
  return 1;
}

int AvatarStore::SaveAvatarStorage() {
  const platform::FileHandle file =
      platform::CreateFile(kTemporaryStoragePath, platform::GENERIC_WRITE, 0,
                           platform::CREATE_ALWAYS, platform::FILE_ATTRIBUTE_NORMAL);
  if (file == platform::INVALID_HANDLE_VALUE) return 0;
  const auto recordSize = static_cast<std::uint32_t>(RecordSize());
  bool written = true;
  for (std::size_t index = BUILTIN_AVATAR_COUNT; written && index < large_.size(); ++index) {
    const Bitmap* large = large_[index];
    written = large != nullptr && large->GetPixels() != nullptr &&
              large->GetTotalBytes() >= static_cast<int>(recordSize) &&
              WriteAll(file, large->GetPixels(), recordSize);
  }
  written = platform::FlushFileBuffers(file) && written;
  written = platform::CloseFile(file) && written;
  if (!written || !ReplaceStorageFile()) {
    platform::DeleteFile(kTemporaryStoragePath);
    return 0;
  }
  return 1;
}

}  // namespace game
