#pragma once
// A skin bank: the named pictures of one "SKINDAT" resource, expanded to 24-bit pixels at
// load, with each entry's colour key, opacity and screen position. Pixels and bitmaps handed
// out belong to the bank and stay valid until it is cleared or destroyed. GUI thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "graphics/bitmap.h"
#include "graphics/skin_bank_file.h"

inline constexpr std::string_view kSkinBankResourceType = "SKINDAT";

class SkinBank {
 public:
  SkinBank() = default;
  SkinBank(const SkinBank&) = delete;
  SkinBank& operator=(const SkinBank&) = delete;
  ~SkinBank() { Clear(); }

  // Loads the linked resource of type "SKINDAT" with the id. 1 on success; 0, and an empty
  // bank, when the resource is missing or damaged in any way.
  int LoadSkinBank(int resourceId);
  // The same from the bytes of a bank (the resource id is then 0).
  int LoadSkinBankBytes(std::span<const std::uint8_t> bytes);

  // The entry's picture (24-bit, ROT_NONE, over the bank's pixels), made once per name; for
  // an unknown name an empty bitmap that draws nothing. Never null.
  Bitmap* GetSkinBitmap(const std::string& name);
  // The entry's 24-bit pixels (blue, green, red, top row first), decoded first when needed;
  // null, with width and height untouched, for an unknown name or a damaged block.
  const std::uint8_t* GetSkinPixels(const std::string& name, int& width, int& height);
  bool GetSkinColourKey(const std::string& name, Colour& key) const;
  bool GetSkinOpacity(const std::string& name, int& percent) const;
  bool GetSkinPosition(const std::string& name, int& x, int& y) const;
  // 1 when the entry is known and its pixels are decoded, 0 otherwise.
  int DecodeSkinBlock(const std::string& name);

  // Releases every block and bitmap.
  void Clear();

  const SkinBankHeader& GetHeader() const { return header_; }
  int GetResourceId() const { return resourceId_; }

 private:
  // The bank's bitmaps alias block pixels: they are detached before deletion.
  struct DetachingDelete {
    void operator()(Bitmap* bitmap) const;
  };

  const SkinEntry* Find(const std::string& name) const;

  SkinBankHeader header_;
  SkinEntryMap entries_;
  std::map<std::string, std::unique_ptr<Bitmap, DetachingDelete>> bitmaps_;
  int resourceId_ = 0;
};
