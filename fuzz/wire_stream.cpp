// The frame decoder on any bytes, read as a client and as a server: it never crashes, and
// every message it accepts encodes back to the very bytes it came from.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "wire/stream_decoder.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void DecodeAs(wire::Side reader, std::span<const std::uint8_t> bytes) {
  wire::StreamDecoder decoder(reader);
  // The first byte picks how the rest is cut into reads, so splits get fuzzed too.
  const std::size_t step = bytes.empty() ? 1 : 1 + bytes[0] % 64;
  std::size_t offset = 0;
  std::size_t consumed = 0;
  while (offset < bytes.size()) {
    const std::size_t piece = std::min(step, bytes.size() - offset);
    decoder.Feed(bytes.subspan(offset, piece));
    offset += piece;
    wire::Message message;
    for (;;) {
      const std::size_t before = decoder.Buffered();
      const wire::StreamDecoder::Step result = decoder.Next(&message);
      if (result == wire::StreamDecoder::Step::kNeedMore || result == wire::StreamDecoder::Step::kError) break;
      const std::size_t used = before - decoder.Buffered();
      if (result == wire::StreamDecoder::Step::kMessage) {
        const std::optional<wire::Bytes> again = wire::EncodeMessage(message);
        Require(again.has_value() && again->size() == used);
        Require(std::equal(again->begin(), again->end(), bytes.begin() + static_cast<std::ptrdiff_t>(consumed)));
      }
      consumed += used;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  DecodeAs(wire::Side::kClient, bytes);
  DecodeAs(wire::Side::kServer, bytes);
  return 0;
}
