// Loads arbitrary bytes as a skin bank and, when they load, reads every entry back in every
// way the program does.
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/bitmap_font.h"
#include "graphics/skin_bank.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  SkinBankHeader header;
  SkinEntryMap entries;
  if (!ReadSkinBank(bytes, header, entries)) return 0;

  SkinBank bank;
  if (bank.LoadSkinBankBytes(bytes) != 1) __builtin_trap();  // both readers must agree
  for (const auto& [name, entry] : entries) {
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = bank.GetSkinPixels(name, width, height);
    if (pixels) {
      volatile std::uint8_t last = pixels[static_cast<std::size_t>(width) * height * 3 - 1];
      (void)last;
    }
    Colour key = 0;
    int x = 0;
    int y = 0;
    bank.GetSkinColourKey(name, key);
    bank.GetSkinPosition(name, x, y);
    Bitmap* bitmap = bank.GetSkinBitmap(name);
    const GlyphStripFont font(bitmap, "0123456789 ", 248, key);
    int measured = 0;
    font.MeasureText(u"12 34", measured);
  }
  bank.Clear();
  return 0;
}
