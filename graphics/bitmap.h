#pragma once
// The one raster image type: RGB565 or 24-bit (blue, green, red) pixels, held on the heap or
// in the display frame buffer, with a rotation from logical to physical coordinates, a colour
// key and an opacity that the blits honour.
//
// Colours are 32-bit values with red in the low byte, green next, blue in the third byte.
// Rectangles handed to the drawing operations are inclusive. No operation writes outside the
// bitmap or reads outside its source, whatever its arguments.
#include <cstdint>
#include <vector>

using Colour = std::uint32_t;

// Pixel formats; the code is the number of bytes per pixel.
inline constexpr int PIXEL_RGB565 = 2;
inline constexpr int PIXEL_BGR24 = 3;

inline constexpr int STORAGE_DISPLAY = 1;
inline constexpr int STORAGE_HEAP = 2;

inline constexpr int ROT_NONE = 1;
inline constexpr int ROT_90 = 90;
inline constexpr int ROT_MINUS_90 = -90;
inline constexpr int ROT_180 = 180;

// Raster-operation codes of BlitRop and BlitKeyedRop.
inline constexpr int ROP_COPY = 0;
inline constexpr int ROP_NOT = 256;
inline constexpr int ROP_AND = 1024;
inline constexpr int ROP_OR = 1280;
inline constexpr int ROP_SRC_AND_NOT_DST = 1536;
inline constexpr int ROP_BLEND = 1792;
inline constexpr int ROP_XOR = 2048;
inline constexpr int ROP_ADD_RGB = 2304;  // BlitKeyedRop only

// A key with any of its top eight bits set means no key.
inline constexpr Colour kNoColourKey = 0xFF000000;

constexpr Colour MakeColour(int red, int green, int blue) {
  return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(Colour colour) { return static_cast<int>(colour & 0xFF); }
constexpr int GreenOf(Colour colour) { return static_cast<int>((colour >> 8) & 0xFF); }
constexpr int BlueOf(Colour colour) { return static_cast<int>((colour >> 16) & 0xFF); }

class Bitmap {
 public:
  // An empty heap bitmap.
  Bitmap();
  // Sets the geometry over the given pixels (or none) without allocating. Heap pixels given
  // here belong to the bitmap from now on (released with std::free).
  Bitmap(std::uint8_t* pixels, int storage, int width, int height, int bytesPerPixel, int rotation);
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  // Frees heap pixels, also those installed with SwapPixels: owners of shared pixels detach
  // them with SwapPixels(nullptr) first. A display bitmap still holding a pointer unlocks.
  ~Bitmap();

  // A display bitmap takes the display lock; any other allocates its total bytes, freeing
  // heap pixels it held. Null on failure.
  std::uint8_t* Allocate();
  // Sets the geometry (24-bit rows padded to a multiple of 4 bytes when asked) and allocates
  // in place of heap pixels it held, or takes the display lock for a display bitmap without
  // pixels. Null on failure or a bad geometry.
  std::uint8_t* Create(int width, int height, int bytesPerPixel, int rotation, bool padRows);
  // Repacks padded 24-bit rows tightly; returns the stride.
  int RemoveRowPadding();
  // New geometry over the given pixels, key and opacity kept; returns the previous pointer
  // without freeing it.
  std::uint8_t* Reinit(std::uint8_t* pixels, int storage, int width, int height, int bytesPerPixel,
                       int rotation);
  // Replaces the pixel pointer without copying or freeing; returns the previous one.
  std::uint8_t* SwapPixels(std::uint8_t* pixels);

  // Each returns the previous value.
  Colour SetColourKey(Colour key);
  int SetOpacity(int percent);
  Colour GetColourKey() const { return colourKey_; }
  bool HasColourKey() const { return (colourKey_ & 0xFF000000u) == 0; }
  std::uint16_t GetColourKey16() const { return colourKey16_; }
  int GetOpacity() const { return opacity_; }

  int GetLogicalWidth() const;
  int GetLogicalHeight() const;
  int GetWidth() const { return width_; }    // physical
  int GetHeight() const { return height_; }  // physical
  int GetStride() const { return stride_; }
  int GetTotalBytes() const { return totalBytes_; }
  int GetBytesPerPixel() const { return bytesPerPixel_; }
  int GetFormat() const { return format_; }
  int GetRotation() const { return rotation_; }
  int GetStorage() const { return storage_; }
  std::uint8_t* GetPixels() const { return pixels_; }
  // One pointer per physical row; empty while there are no pixels.
  std::uint8_t* const* GetRows() const { return rows_.empty() ? nullptr : rows_.data(); }

  // Pixel access at logical points; points outside the bitmap are ignored (GetPixel gives 0).
  void SetPixel(int x, int y, int red, int green, int blue);
  void SetPixel(int x, int y, Colour colour);
  void SetPixel16(int x, int y, std::uint16_t value);  // RGB565 bitmaps only
  Colour GetPixel(int x, int y) const;                 // 24-bit bitmaps only

  void FlipVertical();

  // Blits: the destination rectangle is in this bitmap's physical coordinates, the source
  // start in the source's. A rotation of 0 means this bitmap's own. They return the pixels
  // drawn into, null when nothing could be drawn.
  std::uint8_t* Blit(int left, int top, int right, int bottom, Bitmap* source, int sx, int sy,
                     int rotation);
  // Skips source pixels equal to the source's key; draws nothing when it has no key.
  std::uint8_t* BlitKeyed(int left, int top, int right, int bottom, Bitmap* source, int sx, int sy,
                          int rotation);
  std::uint8_t* BlitRop(int left, int top, int right, int bottom, Bitmap* source, int sx, int sy,
                        int rop, int rotation);
  std::uint8_t* BlitKeyedRop(int left, int top, int right, int bottom, Bitmap* source, int rop,
                             int sx, int sy, int redOffset, int greenOffset, int blueOffset);
  // Nearest pixel between physical corner pairs; no rotation, key or opacity.
  std::uint8_t* StretchBlit(int x1, int y1, int x2, int y2, Bitmap* source, int sourceX1,
                            int sourceY1, int sourceX2, int sourceY2);

  // Single-bitmap operations, in logical coordinates.
  void FillTranslucent(int left, int top, int right, int bottom, int red, int green, int blue,
                       int opacity);
  void FillSolid(int left, int top, int right, int bottom, int red, int green, int blue);
  void TintRect(int left, int top, int right, int bottom, int redOffset, int greenOffset,
                int blueOffset);
  void DrawLine(int x1, int y1, int x2, int y2, int red, int green, int blue);
  void DrawThickLine(int penWidth, int x1, int y1, int x2, int y2, int red, int green, int blue);
  void DrawRect(int left, int top, int right, int bottom, int red, int green, int blue);
  void DrawFilledRect(int left, int top, int right, int bottom, Colour border, Colour fill);
  void DrawEllipse(int x1, int y1, int x2, int y2, int red, int green, int blue);

 private:
  friend class RasterScope;

  void SetGeometry(std::uint8_t* pixels, int storage, int width, int height, int bytesPerPixel,
                   int rotation, int stride);
  void RebuildRows();
  void ReleasePixels();
  void StoreColourKey16();

  std::uint8_t* pixels_ = nullptr;
  std::vector<std::uint8_t*> rows_;
  int width_ = 0;
  int height_ = 0;
  int totalBytes_ = 0;
  Colour colourKey_ = kNoColourKey;
  std::uint16_t colourKey16_ = 0;
  int opacity_ = 100;
  int rotation_ = ROT_NONE;
  int bytesPerPixel_ = PIXEL_BGR24;
  int stride_ = 0;
  int storage_ = STORAGE_HEAP;
  int format_ = PIXEL_BGR24;
};
