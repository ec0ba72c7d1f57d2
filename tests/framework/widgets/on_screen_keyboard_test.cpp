/*
 * Checks a keyboard that is drawn from whole-keyboard pictures and finds the key under the pen by
 * its colour in a mask picture. KeyboardSkins builds the pictures in memory, with a different flat
 * colour for each combination of case and pressed state, so a pixel inside a key shows which
 * picture it was drawn from. Taps go through the driver, and Typed reads the resulting characters
 * from the screen's log.
 */
#include "framework/ui/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/ui/messages.h"
#include "tests/framework/widgets/widget_screen_test.h"
#include "tools/skinbank/skin_bank_writer.h"

namespace widget_tests {
namespace {

// A keyboard of one row of 10 x 10 keys, then a strip of mask background.
constexpr std::uint32_t kKeyA = 0xF00000;
// The keyboard tells its keys apart by these values, so they cannot be chosen freely: the cell in
// this colour types q.
constexpr std::uint32_t kKeyQ = 0x00F0F0;
constexpr std::uint32_t kBackspace = 0x000050;
constexpr std::uint32_t kMaskBackground = kWhite;
// The order must match the key indexes kA to kBlank further down, and the number of entries must
// match the six keys in kWidth, because the mask loop indexes this array by x / kKeySize.
constexpr std::uint32_t kRow[] = {kKeyA,      kKeyQ,      framework::kShiftKeyColour,
                                  framework::kCapsLockKeyColour, kBackspace, kMaskBackground};
constexpr int kKeySize = 10;
constexpr int kWidth = kKeySize * 6;
constexpr int kX = 100;
constexpr int kY = 150;

// Lower case navy, lower case pressed gold, capitals grey, capitals pressed green.
SkinBank& KeyboardSkins() {
  // Built on the first call and kept until the process ends, so the bitmaps taken from it stay
  // valid across all tests.
  static SkinBank* bank = [] {
    skinbank::SkinBankWriter writer;
    auto flat = [&](const char* name, std::uint32_t colour) {
      std::vector<std::uint16_t> words(kWidth * kKeySize, test_support::Rgb565(colour));
      writer.AddEntry(name, writer.AddPicture565(kWidth, kKeySize, words));
    };
    flat("normal", kNavy);
    flat("normalPressed", kGold);
    flat("capitals", kGrey);
    flat("capitalsPressed", kGreen);
    std::vector<std::uint16_t> mask;
    // Fills the mask row by row. Column 25, for example, belongs to cell 2, the Shift key.
    for (int y = 0; y < kKeySize; ++y)
      for (int x = 0; x < kWidth; ++x) mask.push_back(test_support::Rgb565(kRow[x / kKeySize]));
    writer.AddEntry("mask", writer.AddPicture565(kWidth, kKeySize, mask));
    std::vector<std::uint8_t> bytes;
    writer.Build(bytes);
    auto* loaded = new SkinBank;
    loaded->LoadSkinBankBytes(bytes);
    return loaded;
  }();
  return *bank;
}

class OnScreenKeyboardTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    SkinBank& skins = KeyboardSkins();
    const framework::KeyboardLayouts layouts{
        skins.GetSkinBitmap("normal"), skins.GetSkinBitmap("normalPressed"),
        skins.GetSkinBitmap("capitals"), skins.GetSkinBitmap("capitalsPressed"),
        skins.GetSkinBitmap("mask")};
    keyboard = Add(new framework::OnScreenKeyboard(40, kX, kY, kWidth, kKeySize, layouts,
                                                   kMaskBackground, screen));
    Repaint();
  }
  // Gives the middle of a key, so key 1 is tapped at 100 + 10 + 5 = 115.
  static int KeyX(int key) { return kX + key * kKeySize + kKeySize / 2; }
  static constexpr int kKeyY = kY + kKeySize / 2;
  void TapKey(int key) { driver.Tap(KeyX(key), kKeyY); }
  // The characters the screen received from the keyboard, each with lparam 1.
  std::u16string Typed() const {
    std::u16string typed;
    for (const test_support::Received& received : log) {
      // The log holds everything since it was last cleared, so other messages and other receivers
      // are skipped.
      if (received.message != framework::MSG_CHAR || received.id != kScreen) continue;
      EXPECT_EQ(received.lParam, 1);
      typed.push_back(static_cast<char16_t>(received.wParam));
    }
    return typed;
  }
  framework::OnScreenKeyboard* keyboard = nullptr;
};

constexpr int kA = 0, kQ = 1, kShiftKey = 2, kCapsKey = 3, kBackspaceKey = 4, kBlank = 5;

// Shift is used up by the first character, which turns two taps on the same key into "Aa". Caps
// Lock stays on until its key is tapped again, and the last part checks that it survives a Shift
// in between.
TEST_F(OnScreenKeyboardTest, ShiftHoldsForOneCharacterAndCapsLockUntilPressedAgain) {
  TapKey(kShiftKey);
  TapKey(kA);
  TapKey(kA);
  EXPECT_EQ(Typed(), u"Aa");
  log.clear();
  TapKey(kCapsKey);
  TapKey(kA);
  TapKey(kQ);
  EXPECT_EQ(Typed(), u"AQ");
  log.clear();
  // Shift under Caps Lock gives one lower case character, then Caps Lock holds again.
  TapKey(kShiftKey);
  TapKey(kA);
  TapKey(kA);
  TapKey(kCapsKey);
  TapKey(kA);
  EXPECT_EQ(Typed(), u"aAa");
  EXPECT_EQ(keyboard->GetState(), framework::OnScreenKeyboard::kLower);
}

// The second Backspace uses Shift and the third Caps Lock, so each state is checked by itself.
TEST_F(OnScreenKeyboardTest, BackspaceBecomesDeleteWithShiftOrCapsLock) {
  TapKey(kBackspaceKey);
  TapKey(kShiftKey);
  TapKey(kBackspaceKey);
  TapKey(kCapsKey);
  TapKey(kBackspaceKey);
  EXPECT_EQ(Typed(), (std::u16string{framework::kKeyBackspace, framework::kKeyDelete,
                                     framework::kKeyDelete}));
}

TEST_F(OnScreenKeyboardTest, TheKeyWhereThePenIsLiftedIsTypedAndBackgroundTypesNothing) {
  PenDown(KeyX(kA), kKeyY);
  // Sliding moves the pressed look to the new key and restores the old one. The key first touched
  // is never typed.
  PenMove(KeyX(kQ), kKeyY);
  EXPECT_TRUE(Shows(KeyX(kQ), kKeyY, kGold));
  EXPECT_TRUE(Shows(KeyX(kA), kKeyY, kNavy));
  PenUp(KeyX(kQ), kKeyY);
  EXPECT_EQ(Typed(), u"q");
  EXPECT_TRUE(Shows(KeyX(kQ), kKeyY, kNavy));
  log.clear();
  TapKey(kBlank);
  EXPECT_TRUE(Typed().empty());
}

// A state key that is on always comes from the same picture: Shift from the pressed capitals,
// green, and Caps Lock from the pressed lower case, gold, whichever layout the other keys show.
TEST_F(OnScreenKeyboardTest, TheStateKeysShowPressedWhileOnAndTheLayoutFollowsTheCase) {
  TapKey(kShiftKey);
  EXPECT_TRUE(Shows(KeyX(kA), kKeyY, kGrey));
  EXPECT_TRUE(Shows(KeyX(kShiftKey), kKeyY, kGreen));
  // A second tap switches Shift off again without a character, so Caps Lock is tested alone next.
  TapKey(kShiftKey);
  TapKey(kCapsKey);
  EXPECT_TRUE(Shows(KeyX(kA), kKeyY, kGrey));
  EXPECT_TRUE(Shows(KeyX(kCapsKey), kKeyY, kGold));
  EXPECT_TRUE(Shows(KeyX(kShiftKey), kKeyY, kGrey));
  TapKey(kShiftKey);
  // Caps Lock and Shift together show lower case with both keys pressed.
  EXPECT_TRUE(Shows(KeyX(kA), kKeyY, kNavy));
  EXPECT_TRUE(Shows(KeyX(kShiftKey), kKeyY, kGreen));
  EXPECT_TRUE(Shows(KeyX(kCapsKey), kKeyY, kGold));
  EXPECT_TRUE(Typed().empty());
}

TEST_F(OnScreenKeyboardTest, TheCharacterReachesTheScreenBeforeTheKeyIsDrawnReleased) {
  bool pressedWhenTyped = false;
  // The hook runs while the character is being delivered and samples the display at that moment.
  // Gold there means the key had not yet been redrawn as released.
  screen->onMessage = [&](std::uint32_t message, framework::WPARAM, framework::LPARAM,
                          std::int32_t*) {
    if (message == framework::MSG_CHAR) pressedWhenTyped = Shows(KeyX(kA), kKeyY, kGold);
  };
  TapKey(kA);
  EXPECT_EQ(Typed(), u"a");
  EXPECT_TRUE(pressedWhenTyped);
}

}  // namespace
}  // namespace widget_tests
