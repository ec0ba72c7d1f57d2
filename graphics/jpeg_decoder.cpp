#include "graphics/jpeg_decoder.h"

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>

namespace {

// A progressive file may repeat scans without end; real files use a dozen or so.
constexpr int kMaxScans = 500;
constexpr long kMaxDecoderMemory = 512L * 1024 * 1024;

// libjpeg reports errors through these hooks; every error and every warning of damaged data
// leaves the decode through the jump.
struct DecodeErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<DecodeErrors*>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
  // Bytes between markers are harmless and common; any other warning means lost data.
  if (level < 0 && info->err->msg_code != JWRN_EXTRANEOUS_DATA) Fail(info);
}

void OnProgress(j_common_ptr info) {
  if (info->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
    Fail(info);
}

// The decompressor with its hooks, read up to the frame header.
class JpegReader {
 public:
  JpegReader() {
    info_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = Fail;
    errors_.manager.emit_message = OnMessage;
    progress_.progress_monitor = OnProgress;
  }
  ~JpegReader() { jpeg_destroy_decompress(&info_); }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  std::jmp_buf& Jump() { return errors_.jump; }
  jpeg_decompress_struct& Info() { return info_; }

  // Call only after setting the jump.
  bool ReadHeader(std::span<const std::uint8_t> file) {
    jpeg_create_decompress(&info_);
    info_.mem->max_memory_to_use = kMaxDecoderMemory;
    info_.progress = &progress_;
    jpeg_mem_src(&info_, file.data(), static_cast<unsigned long>(file.size()));
    return jpeg_read_header(&info_, TRUE) == JPEG_HEADER_OK &&
           IsDecodablePictureSize(info_.image_width, info_.image_height);
  }

 private:
  DecodeErrors errors_{};
  jpeg_decompress_struct info_{};
  jpeg_progress_mgr progress_{};
};

// Adobe's CMYK, stored inverted, to blue, green, red.
void CmykToBgr(const JSAMPLE* cmyk, std::uint8_t* bgr, int width) {
  for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    const int k = cmyk[3];
    bgr[0] = static_cast<std::uint8_t>(cmyk[2] * k / 255);
    bgr[1] = static_cast<std::uint8_t>(cmyk[1] * k / 255);
    bgr[2] = static_cast<std::uint8_t>(cmyk[0] * k / 255);
  }
}

// Runs the decoder into out; errors jump back into DecodeJpeg.
bool ReadRows(jpeg_decompress_struct& info, PicturePixels& out) {
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  if (info.output_components != (cmyk ? 4 : 3) || !out.Allocate(width, height)) return false;
  JSAMPARRAY cmykRow = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                        JPOOL_IMAGE, info.output_width * 4, 1)
                            : nullptr;
  while (info.output_scanline < info.output_height) {
    std::uint8_t* row = out.Row(height - 1 - static_cast<int>(info.output_scanline));
    JSAMPROW target = cmyk ? cmykRow[0] : row;
    if (jpeg_read_scanlines(&info, &target, 1) != 1) return false;
    if (cmyk) CmykToBgr(cmykRow[0], row, width);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

bool ReadJpegSize(std::span<const std::uint8_t> file, int& width, int& height) {
  JpegReader reader;
  if (setjmp(reader.Jump()) != 0) return false;
  if (!reader.ReadHeader(file)) return false;
  width = static_cast<int>(reader.Info().image_width);
  height = static_cast<int>(reader.Info().image_height);
  return true;
}

bool DecodeJpeg(std::span<const std::uint8_t> file, PicturePixels& out) {
  out = {};
  JpegReader reader;
  if (setjmp(reader.Jump()) != 0) {
    out = {};
    return false;
  }
  if (!reader.ReadHeader(file) || !ReadRows(reader.Info(), out)) {
    out = {};
    return false;
  }
  return true;
}
