// sound_sheet: draws the program's sounds as pictures to look at, one PNG per effect of
// the effect bank (waveform over spectrogram) and one of the music with its seams.
//   sound_sheet <output dir>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "tests/tools/decoded_sound.h"
#include "tests/tools/sheet_picture.h"
#include "tests/tools/sound_windows.h"

namespace {

// The waveform of samples [first, last) as min/max bars in a band of the picture.
void DrawWaveform(SheetPicture& picture, const std::vector<std::int16_t>& samples, std::int64_t first,
                  std::int64_t last, int top, int height) {
  // The middle row stands for sample value 0. Rows count downwards, so positive samples are drawn
  // at smaller y.
  const int middle = top + height / 2;
  for (int x = 0; x < picture.width; ++x) picture.Set(x, middle, 70, 70, 70);
  for (int x = 0; x < picture.width; ++x) {
    // Each column takes its proportional share of the samples, and at least one. The seam pictures
    // need that minimum: 882 samples over 960 columns would give column 0 the empty range 0 to 0.
    const std::int64_t from = first + (last - first) * x / picture.width;
    const std::int64_t to = std::max(from + 1, first + (last - first) * (x + 1) / picture.width);
    // Starting both at 0 makes each bar touch the middle line, even where all samples of the
    // column lie on one side of it.
    int low = 0;
    int high = 0;
    for (std::int64_t i = from; i < to && i < static_cast<std::int64_t>(samples.size()); ++i) {
      low = std::min<int>(low, samples[static_cast<std::size_t>(i)]);
      high = std::max<int>(high, samples[static_cast<std::size_t>(i)]);
    }
    // Dividing by 65536 maps the full 16-bit range onto the band's height. In a band of 120 rows a
    // sample of 16384 reaches 30 rows above the middle.
    for (int y = middle - high * height / 65536; y <= middle - low * height / 65536; ++y) {
      picture.Set(x, y, 120, 220, 140);
    }
  }
}

// An in-place, unscaled forward FFT. The size must be a power of two, because the reordering and
// the passes below work by halving and doubling.
void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Puts the values in bit-reversed order, with j counting as the mirror image of i by carrying
  // from the top bit down. For n = 8, index 1 swaps with 4 and 3 with 6. The test i < j swaps each
  // pair once; without it a second swap would undo the first.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Each pass joins pairs of finished transforms of half the length, so the short lengths have to
  // come first. w runs through the roots of unity that turn the upper half before the sum and the
  // difference are stored.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
    for (std::size_t i = 0; i < n; i += length) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < length / 2; ++k, w *= step) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + length / 2] * w;
        a[i + k] = u + v;
        a[i + k + length / 2] = u - v;
      }
    }
  }
}

// A spectrogram of [first, last): time to the right, 0 .. 22 kHz upwards, level in dB.
void DrawSpectrogram(SheetPicture& picture, const std::vector<std::int16_t>& samples, std::int64_t first,
                     std::int64_t last, int top, int height) {
  // At 44100 Hz a frame of 512 samples lasts about 11.6 ms and its bins lie about 86 Hz apart. The
  // size has to remain a power of two for Fft.
  constexpr std::size_t kSize = 512;
  for (int x = 0; x < picture.width; ++x) {
    // One frame is taken per column, centred on the column's time. Over the whole music the
    // columns are further apart than a frame is long, so something very short can fall between two
    // of them.
    const std::int64_t center = first + (last - first) * x / picture.width;
    std::vector<std::complex<double>> frame(kSize);
    for (std::size_t i = 0; i < kSize; ++i) {
      const std::int64_t at = center - static_cast<std::int64_t>(kSize / 2) + static_cast<std::int64_t>(i);
      // A Hann window fades the frame out at both ends, which keeps a steady tone from smearing
      // over many bins.
      const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kSize);
      // Samples outside the range count as silence, so the neighbouring effects in the bank do not
      // show at a picture's edges.
      const bool inside = at >= first && at < last;
      frame[i] = inside ? window * samples[static_cast<std::size_t>(at)] / 32768.0 : 0.0;
    }
    Fft(frame);
    for (int row = 0; row < height; ++row) {
      // Only the lower half of the bins is drawn, since for real input the upper half mirrors it.
      const auto bin = static_cast<std::size_t>(row) * (kSize / 2) / static_cast<std::size_t>(height);
      // A full-scale sine peaks at kSize / 4 after the Hann window, so it comes out near 0 dB. The
      // 1e-9 keeps the logarithm finite for silence. The next line maps -90 dB to 0 and 0 dB to 1,
      // so -45 dB gives 0.5.
      const double db = 20.0 * std::log10(std::abs(frame[bin]) / (kSize / 4.0) + 1e-9);
      const double level = std::clamp((db + 90.0) / 90.0, 0.0, 1.0);
      // Row 0 is the lowest frequency and goes to the bottom of the band. The colour runs from
      // blue for quiet to orange for loud.
      picture.Set(x, top + height - 1 - row, static_cast<std::uint8_t>(255 * level),
                  static_cast<std::uint8_t>(180 * level * level), static_cast<std::uint8_t>(60 + 120 * (1 - level)));
    }
  }
}

// Stops at the first picture that cannot be saved; those already written stay in the directory.
bool DrawEffects(const DecodedSound& bank, const std::string& dir) {
  for (const SoundWindow& effect : EffectWindows()) {
    const std::int64_t first = SampleAtMs(bank.rate, effect.startMs);
    const std::int64_t last = SampleAtMs(bank.rate, effect.endMs);
    SheetPicture picture(480, 260);
    DrawWaveform(picture, bank.samples, first, last, 0, 120);
    DrawSpectrogram(picture, bank.samples, first, last, 124, 136);
    if (!SavePng(picture, dir + "/effect-" + effect.name + ".png")) return false;
  }
  return true;
}

// The whole music above, then both seams at sample scale: 10 ms before and after each.
bool DrawMusic(const DecodedSound& music, const std::string& dir) {
  const std::int64_t introEnd = SampleAtMs(music.rate, kIntroWindow.endMs);
  const std::int64_t loopStart = SampleAtMs(music.rate, kLoopWindow.startMs);
  const std::int64_t loopEnd = SampleAtMs(music.rate, kLoopWindow.endMs);
  const std::int64_t span = SampleAtMs(music.rate, 10);
  SheetPicture picture(960, 420);
  DrawWaveform(picture, music.samples, 0, static_cast<std::int64_t>(music.samples.size()), 0, 120);
  DrawSpectrogram(picture, music.samples, 0, static_cast<std::int64_t>(music.samples.size()), 124, 136);
  // Puts the span samples before one window's end directly in front of the span samples at
  // another's start, as playback does when it jumps. The music must hold span samples on each
  // side, because the iterators are not checked.
  const auto seam = [&](std::int64_t before, std::int64_t after, int top) {
    std::vector<std::int16_t> joined(music.samples.begin() + before - span, music.samples.begin() + before);
    joined.insert(joined.end(), music.samples.begin() + after, music.samples.begin() + after + span);
    DrawWaveform(picture, joined, 0, static_cast<std::int64_t>(joined.size()), top, 70);
    // Both halves are equally long, so the join falls on the middle column, which gets a dotted
    // red line.
    for (int y = top; y < top + 70; y += 4) picture.Set(picture.width / 2, y, 220, 80, 80);
  };
  seam(introEnd, loopStart, 270);
  seam(loopEnd, loopStart, 345);
  return SavePng(picture, dir + "/music.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_sheet <output dir>\n");
    return 2;
  }
  const DecodedSound bank = DecodeOggVorbis(platform::FindResource("SOUND", 143));
  const DecodedSound music = DecodeOggVorbis(platform::FindResource("SOUND", 124));
  // The drawing code takes one sample per time step, so anything but a single channel is refused
  // here.
  if (bank.channels != 1 || music.channels != 1) {
    std::fprintf(stderr, "sound_sheet: the sounds do not decode\n");
    return 1;
  }
  // The && skips the music if an effect picture could not be saved. The exit code is 0 for
  // success, 1 for a failure and 2 for wrong usage.
  return DrawEffects(bank, argv[1]) && DrawMusic(music, argv[1]) ? 0 : 1;
}
