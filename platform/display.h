#pragma once
// The emulated device panel: one RGB565 frame buffer, portrait 240 x 320, rows of 240 x 2
// bytes, at an address that never changes for the run. It is reached the two ways the device
// offers: the raw frame-buffer escape and the game display calls (GX...). Every end of a
// drawing operation (GXEndDraw) marks the frame dirty for the window's presenter.
#include <cstdint>

#include "platform/window.h"

namespace platform {

inline constexpr int GETRAWFRAMEBUFFER = 0x00020001;
inline constexpr std::uint16_t FORMAT_565 = 1;

// The escape's answer.
struct RawFrameBufferInfo {
  std::uint16_t wFormat = 0;
  std::uint16_t wBPP = 0;
  void* pFramePointer = nullptr;
  std::int32_t cxStride = 0;
  std::int32_t cyStride = 0;
  std::int32_t cxPixels = 0;
  std::int32_t cyPixels = 0;
};

// Answers GETRAWFRAMEBUFFER with 1 when output holds a RawFrameBufferInfo; 0 for an escape
// it does not know or an output too small, -1 when the escape is turned off (below).
int ExtEscape(int escape, int inputSize, const void* input, int outputSize, void* output);

inline constexpr std::uint32_t GX_FULLSCREEN = 1;
inline constexpr std::uint32_t kfDirect = 0x20;
inline constexpr std::uint32_t kfDirect565 = 0x80;

struct DisplayProperties {
  std::uint32_t cxWidth = 0;
  std::uint32_t cyHeight = 0;
  std::int32_t cbxPitch = 0;
  std::int32_t cbyPitch = 0;
  std::int32_t cBPP = 0;
  std::uint32_t ffFormat = 0;
};

DisplayProperties GXGetDisplayProperties();
// 1 on success, 0 when the game display path is turned off (below).
int GXOpenDisplay(WindowHandle window, std::uint32_t flags);
int GXCloseDisplay();
// The frame buffer while the display is open, else null.
void* GXBeginDraw();
// Ends a drawing operation: the frame is marked dirty for the presenter.
int GXEndDraw();
// Names the part of the panel (inclusive, panel pixels) that the drawing operation now running
// writes, so the presenter looks only there for what changed; an operation that names none
// counts as writing the whole panel.
void NoteDrawnPanelArea(int left, int top, int right, int bottom);
// The drawing operations between these make one frame: the presenter shows none of them
// before the end. Pairs nest.
void BeginPanelFrame();
void EndPanelFrame();
int GXSetViewport(std::uint32_t top, std::uint32_t height, std::uint32_t reserved1,
                  std::uint32_t reserved2);

// Read access for the presenter and for tests.
inline constexpr int kPanelStride = kPanelWidth * 2;
const std::uint16_t* PanelPixels();
// Counts every GXEndDraw since the start of the run.
std::uint32_t PanelEndDrawCount();

// Test hooks: turn the escape or the game display path off to reach the other branches.
void SetRawFrameBufferEscapeEnabled(bool enabled);
void SetGameDisplayEnabled(bool enabled);

}  // namespace platform
