#pragma once
// Reads one direction of a connection: the peer's preamble, then its frames, however the
// bytes are split across reads. Every check of the format happens here; the first failure
// stops the stream for good.
#include <cstdint>
#include <span>

#include "wire/messages.h"

namespace wire {

class StreamDecoder {
 public:
  enum class Step {
    kNeedMore,  // nothing complete yet: feed more bytes
    kPreamble,  // the peer's preamble has arrived and is good (reported once)
    kMessage,   // a message was stored in the output
    kError,     // the stream is malformed; error() says how
  };

  explicit StreamDecoder(Side reader);

  // Keeps the bytes until Next has consumed them.
  void Feed(std::span<const std::uint8_t> bytes);
  Step Next(Message* out);

  WireError error() const { return error_; }
  // Bytes fed but not yet consumed.
  std::size_t Buffered() const { return buffer_.size() - start_; }

 private:
  Step Fail(WireError error);
  void Consume(std::size_t count);

  Side reader_;
  bool preambleSeen_ = false;
  WireError error_ = WireError::kNone;
  Bytes buffer_;
  std::size_t start_ = 0;
};

}  // namespace wire
