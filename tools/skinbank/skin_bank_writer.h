#pragma once
// Builds skin banks ("SD" resources) that the program's SkinBank loads.
//
//   skinbank::SkinBankWriter bank;
//   const int picture = bank.AddPicture565(320, 240, words);
//   bank.AddEntry("wndBackgroundAll", picture);
//   std::vector<std::uint8_t> bytes;
//   if (!bank.Build(bytes)) ... bank.Error() says why
//
// Entries are written sorted by name; each picture becomes one block, stored once and
// shared by every entry that names it.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/skin_bank_format.h"

namespace skinbank {

using skin_format::BlockKind;
using skin_format::kNoColourKey;

struct EntryOptions {
  std::uint32_t colour_key = kNoColourKey;  // red in the low byte; use the expanded 565 form
  std::int32_t x = 0;                       // screen position read back by the program
  std::int32_t y = 0;
};

class SkinBankWriter {
 public:
  // RGB565 words, top row first. kind is kCompressed565 (what the program's banks use) or
  // kRaw565. Returns the picture's number for AddEntry, or -1 on a bad size.
  int AddPicture565(int width, int height, std::vector<std::uint16_t> words,
                    BlockKind kind = BlockKind::kCompressed565);
  // 24-bit pixels (blue, green, red), top row first; kind kRaw24 or kCompressed24.
  int AddPicture24(int width, int height, std::vector<std::uint8_t> bgr,
                   BlockKind kind = BlockKind::kCompressed24);

  // False (and nothing added) for an unknown picture, a name that is empty, longer than
  // 63 bytes, not ASCII, or already taken.
  bool AddEntry(const std::string& name, int picture, const EntryOptions& options = {});

  // The whole resource. False when there is nothing to write or compression failed.
  bool Build(std::vector<std::uint8_t>& out) const;

  const std::string& Error() const { return error_; }

 private:
  struct Picture {
    int width = 0;
    int height = 0;
    BlockKind kind = BlockKind::kCompressed565;
    std::vector<std::uint8_t> bytes;  // uncompressed, little-endian words or BGR bytes
  };
  struct Entry {
    std::string name;
    int picture = 0;
    EntryOptions options;
  };

  int AddPicture(int width, int height, BlockKind kind, std::vector<std::uint8_t> bytes);
  bool Fail(std::string message) const;

  std::vector<Picture> pictures_;
  std::vector<Entry> entries_;
  mutable std::string error_;
};

}  // namespace skinbank
