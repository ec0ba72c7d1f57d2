#pragma once
// An RGB picture that the sheet tools draw into and save as PNG, to look at.
#include <cstdint>
#include <string>
#include <vector>

struct SheetPicture {
  int width;
  int height;
  std::vector<std::uint8_t> rgb;  // red, green, blue, top row first

  SheetPicture(int w, int h, std::uint8_t grey = 24)
      : width(w), height(h), rgb(static_cast<std::size_t>(w * h * 3), grey) {}
  void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
};

bool SavePng(const SheetPicture& picture, const std::string& path);
