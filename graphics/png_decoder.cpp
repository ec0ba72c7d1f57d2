/*
 * Reads a PNG held in memory in libpng's two steps: the header yields the size, then the pixels
 * are converted into a PicturePixels. ReadPngSize stops after the first step, DecodePng goes
 * through both.
 */
#include "graphics/png_decoder.h"

#include <png.h>

namespace {

// The image read up to its header; released at the end of the scope in every case.
class PngImage {
 public:
  explicit PngImage(std::span<const std::uint8_t> file) {
    // libpng refuses an image whose version field is not filled in before the first call.
    image_.version = PNG_IMAGE_VERSION;
    open_ = png_image_begin_read_from_memory(&image_, file.data(), file.size()) != 0 &&
            IsDecodablePictureSize(image_.width, image_.height);
  }
  // Also valid after a failed open: image_ starts zeroed, and png_image_free does nothing when
  // there is no read state.
  ~PngImage() { png_image_free(&image_); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  bool IsOpen() const { return open_; }
  int Width() const { return static_cast<int>(image_.width); }
  int Height() const { return static_cast<int>(image_.height); }

  bool ReadInto(PicturePixels& out) {
    if (!open_ || !out.Allocate(Width(), Height())) return false;
    // Set between the two libpng calls, because opening the file fills in the file's own format.
    // BGR is the byte order PicturePixels holds.
    image_.format = PNG_FORMAT_BGR;
    const png_color black{0, 0, 0};
    // A negative stride asks for the bottom row first.
    return png_image_finish_read(&image_, &black, out.bytes.get(),
                                 -static_cast<png_int_32>(out.RowBytes()), nullptr) != 0;
  }

 private:
  png_image image_{};
  bool open_ = false;
};

}  // namespace

bool ReadPngSize(std::span<const std::uint8_t> file, int& width, int& height) {
  const PngImage image(file);
  if (!image.IsOpen()) return false;
  width = image.Width();
  height = image.Height();
  return true;
}

bool DecodePng(std::span<const std::uint8_t> file, PicturePixels& out) {
  PngImage image(file);
  if (!image.ReadInto(out)) {
    // The read can fail after Allocate succeeded, so partly filled pixels are dropped here.
    out = {};
    return false;
  }
  return true;
}
