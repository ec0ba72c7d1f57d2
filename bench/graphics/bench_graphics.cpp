// Times the display flush against a plain copy of the same back buffer, and the keyed blit
// and the half blend of a full screen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/screen_canvas.h"

namespace {

// Opens the display, builds a canvas for a fixed 320 by 240 landscape state and times four
// operations on whole screens. Screenful makes the patterned pictures, and MicrosecondsPerCall
// runs each operation as a callable and keeps its best round. The memcpy time is taken first
// because the flush is printed as a multiple of it. The two blits share a destination and a
// source, and the source's opacity is changed between them.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct LandscapeState : DisplayState {
  std::int32_t GetOrientation() const override { return 1; }
  bool IsSuspended() const override { return false; }
  bool IsDisplayActive() const override { return true; }
  std::int32_t GetWindowWidth() const override { return kWidth; }
  std::int32_t GetWindowHeight() const override { return kHeight; }
};

// The fastest of many short rounds, in microseconds per call: on a busy machine the short
// rounds that ran undisturbed show the cost of the work itself.
template <typename Work>
double MicrosecondsPerCall(Work&& work) {
  constexpr int kRounds = 300;
  constexpr int kCallsPerRound = 4;
  // Larger than a round can take, so the first round replaces it.
  double best = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int call = 0; call < kCallsPerRound; ++call) work();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / kCallsPerRound);
  }
  return best;
}

std::unique_ptr<Bitmap> Screenful(int seed) {
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->Create(kWidth, kHeight, PIXEL_BGR24, ROT_NONE, false);
  // The mask wraps each value into a byte: x = 40, y = 10, seed = 1 gives 281 & 255 = 25, then 31,
  // then 40 ^ 10 = 34.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      bitmap->SetPixel(x, y, (x * 7 + seed) & 0xFF, (y * 3 + seed) & 0xFF, (x ^ y) & 0xFF);
  return bitmap;
}

// Pixels per microsecond equal megapixels per second: 76800 pixels in 100 us are 768 Mpx/s.
double MegapixelsPerSecond(double microseconds) { return kWidth * kHeight / microseconds; }

}  // namespace

int main() {
  GXDisplayProperties display;
  if (!OpenDisplay(nullptr, &display)) return 1;
  LandscapeState state;
  ScreenCanvas canvas(display, state);
  auto picture = Screenful(1);
  canvas.GetBitmap()->Blit(0, 0, kWidth - 1, kHeight - 1, picture.get(), 0, 0, 0);

  const Bitmap& back = *canvas.GetBitmap();
  std::vector<std::uint8_t> copy(static_cast<std::size_t>(back.GetTotalBytes()));
  const double memcpyTime = MicrosecondsPerCall([&] {
    std::memcpy(copy.data(), back.GetPixels(), copy.size());
    // Emits no instruction, but tells the compiler that the copied bytes may be read, so it cannot
    // drop the memcpy as unused.
    asm volatile("" : : "r"(copy.data()) : "memory");
  });
  const double flushTime = MicrosecondsPerCall([&] { canvas.FlushRect(); });
  std::printf("flush: %.1f us, %.2f x memcpy\n", flushTime, flushTime / memcpyTime);

  auto destination = Screenful(2);
  auto keyed = Screenful(3);
  // No pixel of this picture is 0, 0, 0: the third value is 0 only where y equals the low byte of
  // x, and 3y + 3 then wraps to 0 only at y = 255, below the last row.
  keyed->SetColourKey(MakeColour(0, 0, 0));
  const double keyedTime = MicrosecondsPerCall(
      [&] { destination->BlitKeyed(0, 0, kWidth - 1, kHeight - 1, keyed.get(), 0, 0, 0); });
  std::printf("keyed blit: %.0f Mpx/s\n", MegapixelsPerSecond(keyedTime));

  keyed->SetOpacity(50);
  const double blendTime = MicrosecondsPerCall([&] {
    destination->BlitRop(0, 0, kWidth - 1, kHeight - 1, keyed.get(), 0, 0, ROP_BLEND, 0);
  });
  std::printf("blend: %.0f Mpx/s\n", MegapixelsPerSecond(blendTime));
  CloseDisplay();
  return 0;
}
