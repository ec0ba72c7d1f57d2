/*
 * Moves single pixels between memory and colour components. Pixel24 and Pixel565 offer the same
 * kBytes, Read and Write, both passing colours as Rgb, so code templated on the pixel type can
 * work with either.
 */
#pragma once
// Reading and writing one pixel of either format, and the RGB565 conversions. Expanding a
// 565 pixel leaves the low bits zero; nothing is replicated.
#include <cstdint>
#include <cstring>

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The masks make an out-of-range component wrap instead of spilling into its neighbour: 256 counts
// as 0. Red 255, green 128, blue 8 gives 0xF800 | 0x0400 | 0x0001 = 0xFC01.
constexpr std::uint16_t ToRgb565(int red, int green, int blue) {
  return static_cast<std::uint16_t>((((red & 0xFF) >> 3) << 11) | (((green & 0xFF) >> 2) << 5) |
                                    ((blue & 0xFF) >> 3));
}

// 0xFC01 comes back as 248, 128, 8: red has lost its low three bits.
constexpr Rgb FromRgb565(std::uint16_t e) {
  return Rgb{(e >> 8) & 0xF8, (e >> 3) & 0xFC, (e << 3) & 0xF8};
}

constexpr int ClampComponent(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

struct Pixel24 {
  static constexpr int kBytes = 3;
  static Rgb Read(const std::uint8_t* p) { return Rgb{p[2], p[1], p[0]}; }
  static void Write(std::uint8_t* p, Rgb c) {
    p[0] = static_cast<std::uint8_t>(c.blue);
    p[1] = static_cast<std::uint8_t>(c.green);
    p[2] = static_cast<std::uint8_t>(c.red);
  }
};

struct Pixel565 {
  static constexpr int kBytes = 2;
  static std::uint16_t Word(const std::uint8_t* p) {
    std::uint16_t word;
    // Copying the bytes lets p be unaligned; the word is in the machine's byte order.
    std::memcpy(&word, p, sizeof word);
    return word;
  }
  static void SetWord(std::uint8_t* p, std::uint16_t word) { std::memcpy(p, &word, sizeof word); }
  static Rgb Read(const std::uint8_t* p) { return FromRgb565(Word(p)); }
  static void Write(std::uint8_t* p, Rgb c) { SetWord(p, ToRgb565(c.red, c.green, c.blue)); }
};
