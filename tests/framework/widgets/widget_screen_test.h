#pragma once
// Widget tests run on a real screen: the application headless with a probe form, and a small
// skin bank of flat-coloured pictures made here.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/skin_bank.h"
#include "tests/support/probe_screen_test.h"

namespace widget_tests {

// Colours with red in the low byte, each exact in RGB565.
inline constexpr std::uint32_t kNavy = 0x803010;
inline constexpr std::uint32_t kGold = 0x30B0E0;
inline constexpr std::uint32_t kGrey = 0x808080;
inline constexpr std::uint32_t kRed = 0x0000F8;
inline constexpr std::uint32_t kGreen = 0x00FC00;
inline constexpr std::uint32_t kWhite = 0xF8FCF8;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kMagenta = 0xF800F8;

// Entries, each one flat colour:
//   "btnNormal" 40 x 20 navy, "btnPushed" 40 x 20 gold, "btnDisabled" 40 x 20 grey,
//   "track" 120 x 12 grey, "thumb" 10 x 16 white, "frame0".."frame3" 16 x 16 red, green,
//   navy, gold, "smile" 8 x 8 gold, "gridBack" 100 x 80 navy, "keyed" 12 x 12 magenta with
//   magenta as its colour key, "scrollUp"/"scrollDown" 16 x 10 white.
SkinBank& TestSkins();

// The codes of the MSG_NOTIFY messages the widget sent to the screen, in order.
std::vector<std::uint16_t> NotifyCodes(const test_support::MessageLog& log, std::int32_t widgetId);

class WidgetScreenTest : public test_support::ProbeScreenTest {
 protected:
  // Saves the picture when the test failed.
  void TearDown() override;
  // Adds the widget to a layer of the screen and repaints.
  template <typename W>
  W* Add(W* widget, std::uint32_t layer = 10) {
    screen->AddWidget(layer, widget);
    log.clear();
    return widget;
  }
  void Repaint();
  // Pen input, each handled before it returns.
  void PenDown(int x, int y);
  void PenMove(int x, int y);
  void PenUp(int x, int y);
  std::uint16_t At(int x, int y) const { return driver.Screen().At(x, y); }
  bool Shows(int x, int y, std::uint32_t colour) const;
};

}  // namespace widget_tests
