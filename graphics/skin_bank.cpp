/*
 * Keeps the entries of a loaded skin bank and serves their pixels and attributes by name. Loading
 * replaces everything held before; a pixel block is decoded when its pixels are asked for.
 * GetSkinBitmap wraps those pixels in a cached Bitmap that points into the block, so its bitmaps
 * and pixel pointers last only until the next load or Clear.
 */
#include "graphics/skin_bank.h"

#include "platform/resources.h"

void SkinBank::DetachingDelete::operator()(Bitmap* bitmap) const {
  // The pixels belong to the skin block, so they are detached before the Bitmap is deleted.
  bitmap->SwapPixels(nullptr);
  delete bitmap;
}

int SkinBank::LoadSkinBank(int resourceId) {
  const int loaded = LoadSkinBankBytes(platform::FindResource(kSkinBankResourceType, resourceId));
  // Clear has set the id to 0, so it stays 0 after a failed load or one made straight from bytes.
  if (loaded) resourceId_ = resourceId;
  return loaded;
}

int SkinBank::LoadSkinBankBytes(std::span<const std::uint8_t> bytes) {
  Clear();
  return ReadSkinBank(bytes, header_, entries_) ? 1 : 0;
}

const SkinEntry* SkinBank::Find(const std::string& name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : &found->second;
}

Bitmap* SkinBank::GetSkinBitmap(const std::string& name) {
  const auto cached = bitmaps_.find(name);
  if (cached != bitmaps_.end()) return cached->second.get();
  std::unique_ptr<Bitmap, DetachingDelete> bitmap(new Bitmap());
  int width = 0;
  int height = 0;
  if (const std::uint8_t* pixels = GetSkinPixels(name, width, height)) {
    bitmap->Reinit(const_cast<std::uint8_t*>(pixels), STORAGE_HEAP, width, height, PIXEL_BGR24,
                   ROT_NONE);
  }
  Bitmap* made = bitmap.get();
  // A name without pixels is cached too, as an empty Bitmap: the result is never null, and later
  // calls do not try the decoding again.
  bitmaps_.emplace(name, std::move(bitmap));
  return made;
}

const std::uint8_t* SkinBank::GetSkinPixels(const std::string& name, int& width, int& height) {
  if (!DecodeSkinBlock(name)) return nullptr;
  // The lookup cannot fail here, because DecodeSkinBlock has just found the name.
  const SkinBlock& block = *entries_.at(name).block;
  width = static_cast<int>(block.width);
  height = static_cast<int>(block.height);
  return block.data.data();
}

bool SkinBank::GetSkinColourKey(const std::string& name, Colour& key) const {
  const SkinEntry* entry = Find(name);
  // For an unknown name the output keeps the caller's value, so a default can be set beforehand;
  // the two getters below do the same.
  if (entry) key = entry->colour_key;
  return entry != nullptr;
}

bool SkinBank::GetSkinOpacity(const std::string& name, int& percent) const {
  const SkinEntry* entry = Find(name);
  if (entry) percent = entry->opacity;
  return entry != nullptr;
}

bool SkinBank::GetSkinPosition(const std::string& name, int& x, int& y) const {
  const SkinEntry* entry = Find(name);
  if (entry) {
    x = entry->x;
    y = entry->y;
  }
  return entry != nullptr;
}

int SkinBank::DecodeSkinBlock(const std::string& name) {
  const SkinEntry* entry = Find(name);
  // The leading :: reaches the free function; without it the name would mean this member.
  return entry && ::DecodeSkinBlock(*entry->block) ? 1 : 0;
}

void SkinBank::Clear() {
  // Bitmaps first: they point into the blocks.
  bitmaps_.clear();
  entries_.clear();
  header_ = {};
  resourceId_ = 0;
}
