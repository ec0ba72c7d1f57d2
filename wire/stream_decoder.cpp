#include "wire/stream_decoder.h"

#include "wire/preamble.h"

namespace wire {

StreamDecoder::StreamDecoder(Side reader) : reader_(reader) {}

void StreamDecoder::Feed(std::span<const std::uint8_t> bytes) {
  if (error_ != WireError::kNone) return;
  // Drop what was consumed once it is most of the buffer, so the buffer stays about one
  // frame long without moving bytes at every read.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

StreamDecoder::Step StreamDecoder::Next(Message* out) {
  if (error_ != WireError::kNone) return Step::kError;
  const std::uint8_t* at = buffer_.data() + start_;
  const std::size_t available = Buffered();

  if (!preambleSeen_) {
    if (available < kPreambleSize) return Step::kNeedMore;
    switch (CheckPreamble(std::span<const std::uint8_t, kPreambleSize>(at, kPreambleSize))) {
      case PreambleCheck::kBadMagic: return Fail(WireError::kBadMagic);
      case PreambleCheck::kWrongMajor: return Fail(WireError::kWrongMajor);
      case PreambleCheck::kOk: break;
    }
    preambleSeen_ = true;
    Consume(kPreambleSize);
    return Step::kPreamble;
  }

  if (available < 4) return Step::kNeedMore;
  const std::uint32_t size = ReadU32(at);
  if (size == 0 || size > kMaxFrameSize) return Fail(WireError::kBadFrameSize);
  // A kind nobody knows is refused before its payload is waited for.
  if (available > 4 && !IsFrameKind(at[4])) return Fail(WireError::kUnknownKind);
  if (available - 4 < size) return Step::kNeedMore;
  DecodedMessage decoded = DecodeMessage(at[4], std::span<const std::uint8_t>(at + 5, size - 1), reader_);
  if (!decoded.message) return Fail(decoded.error);
  *out = std::move(*decoded.message);
  Consume(4 + size);
  return Step::kMessage;
}

StreamDecoder::Step StreamDecoder::Fail(WireError error) {
  error_ = error;
  buffer_.clear();
  start_ = 0;
  return Step::kError;
}

void StreamDecoder::Consume(std::size_t count) {
  start_ += count;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
}

}  // namespace wire
