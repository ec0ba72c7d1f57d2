#pragma once
// Byte layout of a skin bank ("SD" resources): shared by the loader and the bank writer.
// All numbers are little-endian; offsets count from the start of the resource.
#include <cstddef>
#include <cstdint>
#include <span>

namespace skin_format {

inline constexpr std::uint16_t kMagic = 0x4453;  // the bytes "S", "D"
inline constexpr std::uint16_t kVersion = 5;

inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kHeaderMagic = 0;
inline constexpr std::size_t kHeaderVersion = 2;
inline constexpr std::size_t kHeaderReserved = 4;
inline constexpr std::size_t kHeaderCount = 8;

inline constexpr std::size_t kEntrySize = 108;
inline constexpr std::size_t kNameSize = 64;  // zero-terminated, so at most 63 characters
inline constexpr std::size_t kEntryName = 0;
inline constexpr std::size_t kEntryBlockPointer = 64;
inline constexpr std::size_t kEntryBlockOffset = 68;
inline constexpr std::size_t kEntryColourKey = 72;
inline constexpr std::size_t kEntryOpacity = 76;
inline constexpr std::size_t kEntryX = 80;
inline constexpr std::size_t kEntryY = 84;

inline constexpr std::size_t kBlockHeaderSize = 44;
inline constexpr std::size_t kBlockShareCount = 0;
inline constexpr std::size_t kBlockWidth = 4;
inline constexpr std::size_t kBlockHeight = 8;
inline constexpr std::size_t kBlockKind = 12;
inline constexpr std::size_t kBlockReserved = 16;  // three bytes, 1 in stored blocks
inline constexpr std::size_t kBlockDecodeAtLoad = 19;
inline constexpr std::size_t kBlockEncoded = 20;
inline constexpr std::size_t kBlockDataSize = 24;

enum class BlockKind : std::uint32_t {
  kRaw565 = 0,
  kCompressed565 = 1,
  kRaw24 = 2,
  kCompressed24 = 3,
};

inline constexpr std::uint32_t kNoColourKey = 0xFFFFFFFFu;

inline bool IsValidKind(std::uint32_t kind) { return kind <= 3; }
inline bool IsRgb565(BlockKind kind) {
  return kind == BlockKind::kRaw565 || kind == BlockKind::kCompressed565;
}
inline bool IsCompressed(BlockKind kind) {
  return kind == BlockKind::kCompressed565 || kind == BlockKind::kCompressed24;
}

inline std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
inline std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
inline void WriteU32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}
inline void WriteU16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// An RGB565 word as the loader expands it: the low bits stay zero.
struct Bgr {
  std::uint8_t blue, green, red;
};
inline Bgr Expand565(std::uint16_t e) {
  return {static_cast<std::uint8_t>((e << 3) & 0xFF), static_cast<std::uint8_t>((e >> 3) & 0xFC),
          static_cast<std::uint8_t>((e >> 8) & 0xF8)};
}
inline std::uint16_t Pack565(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<std::uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
}
// The colour key (red in the low byte) that matches an RGB565 word once it is expanded.
inline std::uint32_t ExpandedColourKey(std::uint16_t e) {
  const Bgr c = Expand565(e);
  return static_cast<std::uint32_t>(c.red) | static_cast<std::uint32_t>(c.green) << 8 |
         static_cast<std::uint32_t>(c.blue) << 16;
}

}  // namespace skin_format
