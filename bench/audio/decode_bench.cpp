// Decodes the whole effect bank from memory and reports how much faster than real time the
// decoding runs.
#include <chrono>
#include <cstdio>
#include <vector>

#include "framework/audio/ogg_decoder.h"
#include "platform/resources.h"

namespace {

constexpr int kEffectBankId = 143;
// Twenty passes over the bank lengthen the timed span, which also takes in each round's Open.
constexpr int kRounds = 20;

}  // namespace

int main() {
  const std::span<const std::uint8_t> bank = platform::FindResource("SOUND", kEffectBankId);
  if (bank.empty()) {
    std::fprintf(stderr, "bench_audio: the program has no effect bank (SOUND %d)\n", kEffectBankId);
    return 1;
  }
  std::vector<std::uint8_t> buffer(4096);
  std::uint64_t bytes = 0;
  double bytesPerSecond = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round) {
    // A fresh decoder each round starts again at the bank's first sample.
    framework::OggDecoder decoder;
    if (!decoder.Open(bank)) {
      std::fprintf(stderr, "bench_audio: the effect bank does not decode\n");
      return 1;
    }
    bytesPerSecond = decoder.GetFormat().avgBytesPerSec;
    // The offset moves on by what ReadPcm delivered, and a return of 0 ends the round, so it ends
    // up as the round's decoded size.
    std::uint32_t offset = 0;
    while (const std::uint32_t n = decoder.ReadPcm(0, 0, offset, buffer.data(), 4096)) offset += n;
    bytes += offset;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // With 176,400 bytes per second, 3,528,000 bytes are 20 s of audio; decoded in 0.1 s, that
  // prints 200.
  const double audioSeconds = static_cast<double>(bytes) / bytesPerSecond;
  std::printf("decode: %.0f x real time\n", audioSeconds / seconds);
  return 0;
}
