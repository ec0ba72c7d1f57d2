#pragma once
// Saves a 24-bit bitmap as a PNG file, to look at what a test drew.
#include <string>

#include "graphics/bitmap.h"

bool SavePng(const Bitmap& bitmap, const std::string& path);
