/*
 * Packs pictures and voice samples into attachments and unpacks received ones. The build functions
 * put a zeroed header before a copy of the payload and then fill in its words. The read functions
 * test size, kind and counts in that order of need and return a span into the caller's bytes, so
 * the attachment must outlive the result.
 */
#include "online/attachments.h"

#include <algorithm>

#include "online/protocol.h"
#include "wire/byte_order.h"

namespace online {

namespace {

// Header words by offset: picture kind 4, width 8, height 16, count 24; voice kind 4,
// count 8. Every other header byte is 0.
constexpr std::size_t kKindOffset = 4;
constexpr std::size_t kPictureWidthOffset = 8;
constexpr std::size_t kPictureHeightOffset = 16;
constexpr std::size_t kPictureCountOffset = 24;
constexpr std::size_t kVoiceCountOffset = 8;

// The whole header starts as zero, so the callers write only the words that carry a value.
std::vector<std::uint8_t> WithHeader(std::size_t headerSize, std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> attachment(headerSize + payload.size(), 0);
  std::copy(payload.begin(), payload.end(), attachment.begin() + static_cast<std::ptrdiff_t>(headerSize));
  return attachment;
}

std::uint32_t WordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return wire::ReadU32(bytes.data() + offset);
}

}  // namespace

std::vector<std::uint8_t> BuildPictureAttachment(std::uint32_t width, std::uint32_t height,
                                                 std::span<const std::uint8_t> pixels) {
  std::vector<std::uint8_t> attachment = WithHeader(kPictureHeaderSize, pixels);
  wire::WriteU32(attachment.data() + kKindOffset, ATTACHMENT_PICTURE);
  wire::WriteU32(attachment.data() + kPictureWidthOffset, width);
  wire::WriteU32(attachment.data() + kPictureHeightOffset, height);
  wire::WriteU32(attachment.data() + kPictureCountOffset, static_cast<std::uint32_t>(pixels.size()));
  return attachment;
}

std::vector<std::uint8_t> BuildVoiceAttachment(std::span<const std::uint8_t> samples) {
  std::vector<std::uint8_t> attachment = WithHeader(kVoiceHeaderSize, samples);
  wire::WriteU32(attachment.data() + kKindOffset, ATTACHMENT_VOICE);
  wire::WriteU32(attachment.data() + kVoiceCountOffset, static_cast<std::uint32_t>(samples.size()));
  return attachment;
}

std::uint32_t AttachmentKind(std::span<const std::uint8_t> attachment) {
  // The kind word takes bytes 4 to 7, so 8 bytes are enough to read it. Shorter input gives 0,
  // which the read functions reject as neither kind.
  return attachment.size() < kKindOffset + 4 ? 0 : WordAt(attachment, kKindOffset);
}

std::optional<ReceivedPicture> ReadPictureAttachment(std::span<const std::uint8_t> attachment) {
  if (attachment.size() < kPictureHeaderSize || AttachmentKind(attachment) != ATTACHMENT_PICTURE) {
    return std::nullopt;
  }
  const std::uint32_t width = WordAt(attachment, kPictureWidthOffset);
  const std::uint32_t height = WordAt(attachment, kPictureHeightOffset);
  if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide) return std::nullopt;
  // The product is formed in 64 bits. With both sides at their limit it is 700 x 700 x 3 =
  // 1470000, and a 68x50 picture gives 10200.
  const std::uint64_t count = std::uint64_t{width} * height * 3;
  if (WordAt(attachment, kPictureCountOffset) != count) return std::nullopt;
  // The size was tested against the header above, so this subtraction cannot wrap below zero.
  // Bytes after the pixels are accepted but left out of the result.
  if (count > attachment.size() - kPictureHeaderSize) return std::nullopt;
  return ReceivedPicture{width, height, attachment.subspan(kPictureHeaderSize, static_cast<std::size_t>(count))};
}

std::optional<std::span<const std::uint8_t>> ReadVoiceAttachment(std::span<const std::uint8_t> attachment) {
  if (attachment.size() < kVoiceHeaderSize || AttachmentKind(attachment) != ATTACHMENT_VOICE) {
    return std::nullopt;
  }
  const std::uint64_t count = WordAt(attachment, kVoiceCountOffset);
  // A count of 0 passes and gives an empty span, which differs from the nullopt of a bad
  // attachment.
  if (count > attachment.size() - kVoiceHeaderSize) return std::nullopt;
  return attachment.subspan(kVoiceHeaderSize, static_cast<std::size_t>(count));
}

}  // namespace online
