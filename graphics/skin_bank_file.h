#pragma once
// Reading a skin bank ("SD" resource) from its bytes: the header, the entries by name and
// the pixel blocks, each held once however many entries share it.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "graphics/skin_bank_format.h"

struct SkinBankHeader {
  std::uint16_t magic = 0;
  std::uint16_t version = 0;
  std::uint32_t reserved = 0;
  std::uint32_t count = 0;
};

struct SkinBlock {
  std::uint32_t stored_share_count = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  skin_format::BlockKind kind = skin_format::BlockKind::kRaw24;
  bool decode_at_load = false;
  bool encoded = false;
  // As stored while encoded; afterwards width x height x 3 bytes (blue, green, red), top
  // row first.
  std::vector<std::uint8_t> data;
};

struct SkinEntry {
  std::uint32_t block_offset = 0;
  std::uint32_t colour_key = skin_format::kNoColourKey;
  std::int32_t opacity = 100;
  std::int32_t x = 0;
  std::int32_t y = 0;
  // Shared by every entry that names the same block; the last one to go frees it.
  std::shared_ptr<SkinBlock> block;
};

using SkinEntryMap = std::map<std::string, SkinEntry>;

// Parses a whole bank and decodes the blocks marked for decoding at load. Every size,
// offset and count is checked against the bytes; on any damage it returns false and
// leaves header and entries empty.
bool ReadSkinBank(std::span<const std::uint8_t> bytes, SkinBankHeader& header,
                  SkinEntryMap& entries);

// Turns an encoded block into 24-bit pixels (inflating and expanding RGB565 as its kind
// says). True when the block now holds its pixels; false, and the block unchanged, when its
// data is damaged.
bool DecodeSkinBlock(SkinBlock& block);

