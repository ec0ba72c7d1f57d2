#include "graphics/skin_bank_file.h"

#include <zlib.h>

#include <algorithm>

namespace sf = skin_format;
namespace {

// Large enough for any picture of the program, small enough that a damaged size cannot
// exhaust memory.
constexpr std::uint64_t kMaxPixels = 1u << 24;
// zlib cannot inflate to more than about 1032 times its input.
constexpr std::uint64_t kMaxInflateRatio = 1032;

std::uint64_t PixelBytes(const SkinBlock& block, std::uint64_t bytes_per_pixel) {
  return static_cast<std::uint64_t>(block.width) * block.height * bytes_per_pixel;
}

bool Inflate(SkinBlock& block, std::uint64_t bytes_per_pixel) {
  const std::uint64_t expected = PixelBytes(block, bytes_per_pixel);
  if (expected > (block.data.size() + 1) * kMaxInflateRatio) return false;
  std::vector<std::uint8_t> out(expected);
  uLongf length = static_cast<uLongf>(expected);
  // A stream that comes out short or long is damaged: never hand out half a picture.
  if (uncompress(out.data(), &length, block.data.data(), static_cast<uLong>(block.data.size())) !=
          Z_OK ||
      length != expected) {
    return false;
  }
  block.data = std::move(out);
  return true;
}

void Expand565(SkinBlock& block) {
  const std::size_t pixels = static_cast<std::size_t>(PixelBytes(block, 1));
  std::vector<std::uint8_t> out(pixels * 3);
  for (std::size_t k = 0; k < pixels; ++k) {
    const sf::Bgr c = sf::Expand565(sf::ReadU16(block.data, 2 * k));
    out[3 * k] = c.blue;
    out[3 * k + 1] = c.green;
    out[3 * k + 2] = c.red;
  }
  block.data = std::move(out);
}

// Reads the block at offset; its data ends at data_end. False when it does not fit.
bool ReadBlock(std::span<const std::uint8_t> bytes, std::uint32_t offset, SkinBlock& block,
               std::uint64_t& data_end) {
  if (static_cast<std::uint64_t>(offset) + sf::kBlockHeaderSize > bytes.size()) return false;
  const std::span<const std::uint8_t> header = bytes.subspan(offset, sf::kBlockHeaderSize);
  block.stored_share_count = sf::ReadU32(header, sf::kBlockShareCount);
  block.width = sf::ReadU32(header, sf::kBlockWidth);
  block.height = sf::ReadU32(header, sf::kBlockHeight);
  const std::uint32_t kind = sf::ReadU32(header, sf::kBlockKind);
  if (!sf::IsValidKind(kind) || block.width == 0 || block.height == 0 ||
      static_cast<std::uint64_t>(block.width) * block.height > kMaxPixels) {
    return false;
  }
  block.kind = static_cast<sf::BlockKind>(kind);
  block.encoded = block.kind != sf::BlockKind::kRaw24 && header[sf::kBlockEncoded] != 0;
  block.decode_at_load = header[sf::kBlockDecodeAtLoad] == 1 && header[sf::kBlockEncoded] == 1;

  const std::uint64_t size = block.kind == sf::BlockKind::kRaw24
                                 ? PixelBytes(block, 3)
                                 : sf::ReadU32(header, sf::kBlockDataSize);
  const std::uint64_t start = static_cast<std::uint64_t>(offset) + sf::kBlockHeaderSize;
  if (start + size > bytes.size()) return false;
  // What the block holds must be enough for the pixels it claims.
  if (block.kind == sf::BlockKind::kRaw565 && size < PixelBytes(block, 2)) return false;
  if (!block.encoded && size < PixelBytes(block, 3)) return false;
  block.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                    bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
  data_end = offset + size;
  return true;
}

bool ReadEntries(std::span<const std::uint8_t> bytes, std::uint32_t count, SkinEntryMap& entries) {
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::span<const std::uint8_t> record =
        bytes.subspan(sf::kHeaderSize + static_cast<std::size_t>(k) * sf::kEntrySize,
                      sf::kEntrySize);
    const auto name_begin = record.begin() + sf::kEntryName;
    const auto name_end = std::find(name_begin, name_begin + sf::kNameSize, 0);
    if (name_end == name_begin + sf::kNameSize) return false;
    SkinEntry entry;
    entry.block_offset = sf::ReadU32(record, sf::kEntryBlockOffset);
    entry.colour_key = sf::ReadU32(record, sf::kEntryColourKey);
    entry.opacity = static_cast<std::int32_t>(sf::ReadU32(record, sf::kEntryOpacity));
    entry.x = static_cast<std::int32_t>(sf::ReadU32(record, sf::kEntryX));
    entry.y = static_cast<std::int32_t>(sf::ReadU32(record, sf::kEntryY));
    // A later entry of the same name replaces an earlier one.
    entries[std::string(name_begin, name_end)] = entry;
  }
  return true;
}

// Walks the entries in name order; a block is loaded where an entry's offset lies at or
// past the end of the data read so far, and otherwise must be one loaded before.
bool LoadBlocks(std::span<const std::uint8_t> bytes, SkinEntryMap& entries) {
  std::uint64_t end = 0;
  std::map<std::uint32_t, std::shared_ptr<SkinBlock>> shared;
  for (auto& [name, entry] : entries) {
    if (entry.block_offset < end) {
      const auto found = shared.find(entry.block_offset);
      if (found == shared.end()) return false;
      entry.block = found->second;
      continue;
    }
    auto block = std::make_shared<SkinBlock>();
    if (!ReadBlock(bytes, entry.block_offset, *block, end)) return false;
    if (block->decode_at_load && !DecodeSkinBlock(*block)) return false;
    if (block->stored_share_count > 1) shared[entry.block_offset] = block;
    entry.block = std::move(block);
  }
  return true;
}

}  // namespace

bool DecodeSkinBlock(SkinBlock& block) {
  if (!block.encoded) return true;
  if (sf::IsCompressed(block.kind) &&
      !Inflate(block, block.kind == sf::BlockKind::kCompressed565 ? 2 : 3)) {
    return false;
  }
  if (sf::IsRgb565(block.kind)) Expand565(block);
  block.encoded = false;
  return true;
}

bool ReadSkinBank(std::span<const std::uint8_t> bytes, SkinBankHeader& header,
                  SkinEntryMap& entries) {
  header = {};
  entries.clear();
  if (bytes.size() < sf::kHeaderSize) return false;
  SkinBankHeader read;
  read.magic = sf::ReadU16(bytes, sf::kHeaderMagic);
  read.version = sf::ReadU16(bytes, sf::kHeaderVersion);
  read.reserved = sf::ReadU32(bytes, sf::kHeaderReserved);
  read.count = sf::ReadU32(bytes, sf::kHeaderCount);
  if (read.magic != sf::kMagic || read.version != sf::kVersion) return false;
  if (sf::kHeaderSize + static_cast<std::uint64_t>(read.count) * sf::kEntrySize > bytes.size()) {
    return false;
  }
  SkinEntryMap loaded;
  if (!ReadEntries(bytes, read.count, loaded) || !LoadBlocks(bytes, loaded)) return false;
  header = read;
  entries = std::move(loaded);
  return true;
}

