/*
 * Emulates a handheld's 16-bit screen with a pixel buffer in memory, reachable through the raw
 * frame buffer escape or the GX calls. Both routes share one Panel, made on first use and attached
 * to the presenter. A GX drawing runs from GXOpenDisplay through GXBeginDraw to GXEndDraw, which
 * marks the drawn area dirty; NoteDrawnPanelArea may narrow that area beforehand.
 */
#include "platform/display.h"

#include <array>

#include "platform/linux/presenter.h"

namespace platform {
namespace {

struct Panel {
  std::array<std::uint16_t, kPanelWidth * kPanelHeight> pixels{};
  // The two enable flags switch the two routes to the pixels separately: this one governs
  // ExtEscape, the next GXOpenDisplay and GXBeginDraw.
  bool escapeEnabled = true;
  bool gameDisplayEnabled = true;
  bool open = false;
  std::uint32_t endDrawCount = 0;
  // What the running drawing operation said it writes: left, top, right, bottom.
  std::array<int, 4> drawnArea{0, 0, kPanelWidth - 1, kPanelHeight - 1};
};

constexpr std::array<int, 4> kWholePanel{0, 0, kPanelWidth - 1, kPanelHeight - 1};

// The panel is never deleted, so the pixel pointer held by the presenter and by callers stays
// valid even while static objects are destroyed at exit.
Panel& ThePanel() {
  static Panel* panel = [] {
    auto* created = new Panel;
    AttachPanel(created->pixels.data());
    return created;
  }();
  return *panel;
}

}  // namespace

// Returns 1 on success, -1 while the escape is switched off, and 0 for another escape or an output
// buffer that is missing or too small.
int ExtEscape(int escape, int, const void*, int outputSize, void* output) {
  Panel& panel = ThePanel();
  if (escape != GETRAWFRAMEBUFFER) return 0;
  if (!panel.escapeEnabled) return -1;
  if (output == nullptr || outputSize < static_cast<int>(sizeof(RawFrameBufferInfo))) return 0;
  auto* info = static_cast<RawFrameBufferInfo*>(output);
  info->wFormat = FORMAT_565;
  info->wBPP = 16;
  info->pFramePointer = panel.pixels.data();
  info->cxStride = 2;
  info->cyStride = kPanelStride;
  info->cxPixels = kPanelWidth;
  info->cyPixels = kPanelHeight;
  return 1;
}

DisplayProperties GXGetDisplayProperties() {
  return DisplayProperties{kPanelWidth, kPanelHeight, 2, kPanelStride, 16, kfDirect | kfDirect565};
}

int GXOpenDisplay(WindowHandle, std::uint32_t) {
  Panel& panel = ThePanel();
  if (!panel.gameDisplayEnabled) return 0;
  panel.open = true;
  return 1;
}

int GXCloseDisplay() {
  ThePanel().open = false;
  return 1;
}

void* GXBeginDraw() {
  Panel& panel = ThePanel();
  if (!panel.open || !panel.gameDisplayEnabled) return nullptr;
  return panel.pixels.data();
}

int GXEndDraw() {
  Panel& panel = ThePanel();
  ++panel.endDrawCount;
  // A noted area counts for one drawing only. It goes back to the whole panel here, so a later
  // drawing that notes nothing is still shown in full.
  const std::array<int, 4> area = panel.drawnArea;
  panel.drawnArea = kWholePanel;
  detail::MarkPanelAreaDirty(area[0], area[1], area[2], area[3]);
  return 1;
}

// The edges are inclusive, and a second call before GXEndDraw replaces the first area instead of
// widening it.
void NoteDrawnPanelArea(int left, int top, int right, int bottom) {
  ThePanel().drawnArea = {left, top, right, bottom};
}

void BeginPanelFrame() { detail::HoldFrames(true); }

void EndPanelFrame() { detail::HoldFrames(false); }

int GXSetViewport(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) { return 1; }

const std::uint16_t* PanelPixels() { return ThePanel().pixels.data(); }

std::uint32_t PanelEndDrawCount() { return ThePanel().endDrawCount; }

void SetRawFrameBufferEscapeEnabled(bool enabled) { ThePanel().escapeEnabled = enabled; }

void SetGameDisplayEnabled(bool enabled) { ThePanel().gameDisplayEnabled = enabled; }

}  // namespace platform
