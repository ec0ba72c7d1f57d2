#pragma once
// The binary attachments of type-10 messages, little-endian: a player picture (40-byte
// header, then 68x50 rows of B G R, top row first) or a voice message (16-byte header, then
// 8-bit mono samples at 11025 Hz). Received headers are checked in 64 bits before anything
// is read behind them.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace online {

inline constexpr std::size_t kPictureHeaderSize = 40;
inline constexpr std::size_t kVoiceHeaderSize = 16;
inline constexpr std::uint32_t kMaxPictureSide = 700;

std::vector<std::uint8_t> BuildPictureAttachment(std::uint32_t width, std::uint32_t height,
                                                 std::span<const std::uint8_t> pixels);
std::vector<std::uint8_t> BuildVoiceAttachment(std::span<const std::uint8_t> samples);

// The kind word (1 picture, 2 voice); 0 for bytes too short to hold one.
std::uint32_t AttachmentKind(std::span<const std::uint8_t> attachment);

struct ReceivedPicture {
  std::uint32_t width;
  std::uint32_t height;
  std::span<const std::uint8_t> pixels;  // width x height x 3 bytes, inside the attachment
};
// Nothing unless the kind is 1, width and height are 1 to 700, the byte count is
// width x height x 3 and the attachment holds that many bytes.
std::optional<ReceivedPicture> ReadPictureAttachment(std::span<const std::uint8_t> attachment);

// The samples; nothing unless the kind is 2 and the attachment holds the byte count.
std::optional<std::span<const std::uint8_t>> ReadVoiceAttachment(std::span<const std::uint8_t> attachment);

}  // namespace online
