/*
 * Builds one bank of flat pictures in memory, shares it between the widget tests, and gives the
 * fixture its painting, pen and pixel helpers. The pictures pass through the skin bank writer and
 * then the loader, so tests draw from a loaded bank without needing a file. The pen and paint
 * helpers run the driver until it is idle, so a test can check pixels or the message log straight
 * after the call.
 */
#include "tests/framework/widgets/widget_screen_test.h"

#include <cstdio>

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "tools/skinbank/skin_bank_writer.h"

namespace widget_tests {

namespace {

// Returns the writer's number for the new picture, which AddEntry needs to tie a name to it.
int AddFlat(skinbank::SkinBankWriter& writer, int width, int height, std::uint32_t colour) {
  const std::vector<std::uint16_t> words(static_cast<std::size_t>(width * height),
                                         test_support::Rgb565(colour));
  return writer.AddPicture565(width, height, words);
}

std::vector<std::uint8_t> BuildBank() {
  skinbank::SkinBankWriter writer;
  struct Flat {
    const char* name;
    int width;
    int height;
    std::uint32_t colour;
  };
  const Flat flats[] = {
      {"btnNormal", 40, 20, kNavy},   {"btnPushed", 40, 20, kGold}, {"btnDisabled", 40, 20, kGrey},
      {"track", 120, 12, kGrey},      {"thumb", 10, 16, kWhite},    {"frame0", 16, 16, kRed},
      {"frame1", 16, 16, kGreen},     {"frame2", 16, 16, kNavy},    {"frame3", 16, 16, kGold},
      {"smile", 8, 8, kGold},         {"gridBack", 100, 80, kNavy}, {"scrollUp", 16, 10, kWhite},
      {"scrollDown", 16, 10, kWhite},
  };
  for (const Flat& flat : flats) {
    writer.AddEntry(flat.name, AddFlat(writer, flat.width, flat.height, flat.colour));
  }
  skinbank::EntryOptions keyed;
  // The picture and its key are the same colour, so a draw that honours the key leaves nothing of
  // this entry visible.
  keyed.colour_key = kMagenta;
  writer.AddEntry("keyed", AddFlat(writer, 12, 12, kMagenta), keyed);
  std::vector<std::uint8_t> bytes;
  writer.Build(bytes);
  return bytes;
}

}  // namespace

SkinBank& TestSkins() {
  // Built on the first call and never deleted, so bitmaps taken from it stay valid until the
  // program ends.
  static SkinBank* bank = [] {
    auto* loaded = new SkinBank;
    loaded->LoadSkinBankBytes(BuildBank());
    return loaded;
  }();
  return *bank;
}

std::vector<std::uint16_t> NotifyCodes(const test_support::MessageLog& log, std::int32_t widgetId) {
  std::vector<std::uint16_t> codes;
  for (const test_support::Received& received : log) {
    if (received.message != framework::MSG_NOTIFY) continue;
    // The low 16 bits of wParam hold the widget id and the high 16 the code: 0x00020007 is code 2
    // from widget 7. Masking the id lets a negative one match too, as -1 becomes 0xFFFF.
    if ((received.wParam & 0xFFFF) != static_cast<std::uint32_t>(widgetId & 0xFFFF)) continue;
    codes.push_back(static_cast<std::uint16_t>(received.wParam >> 16));
  }
  return codes;
}

void WidgetScreenTest::TearDown() {
  if (!HasFailure()) return;
  const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::printf("screen saved as %s\n", driver.SaveScreen(name).c_str());
}

void WidgetScreenTest::Repaint() {
  framework::SendAppMessage(platform::WM_PAINT, 0, 0);
  driver.RunUntilIdle();
}

void WidgetScreenTest::PenDown(int x, int y) {
  driver.PenDown(x, y);
  driver.RunUntilIdle();
}

void WidgetScreenTest::PenMove(int x, int y) {
  driver.PenMove(x, y);
  driver.RunUntilIdle();
}

void WidgetScreenTest::PenUp(int x, int y) {
  driver.PenUp(x, y);
  driver.RunUntilIdle();
}

bool WidgetScreenTest::Shows(int x, int y, std::uint32_t colour) const {
  return At(x, y) == test_support::Rgb565(colour);
}

}  // namespace widget_tests
