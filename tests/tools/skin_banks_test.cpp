// The generated picture banks, loaded as the program loads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bitmap_font.h"
#include "graphics/skin_bank.h"
#include "graphics/skin_bank_file.h"
#include "platform/resources.h"
#include "tools/resgen/skins/drawn_entry.h"
#include "tools/resgen/skins/font_strips.h"
#include "tools/resgen/skins/skin_manifest.h"

namespace {

// Colours hold red in the low byte and carry RGB565 precision: a full five-bit channel is 31 << 3
// = 0xF8 and a full six-bit green is 63 << 2 = 0xFC. White therefore compares as F8FCF8, not as
// FFFFFF.
constexpr Colour kMagenta = 0xF800F8;
constexpr Colour kWhite = 0xF8FCF8;

// Splits at any run of blanks or line breaks, so a long list can be wrapped freely. The set merges
// a name written twice, which keeps the size of the result equal to the number of different names.
std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> words;
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

// Gives 53 names: "cardsskin1" and four suits of thirteen ranks, joined suit first, as in
// "heartsten".
std::set<std::string> Cards() {
  std::set<std::string> names = {"cardsskin1"};
  for (const char* suit : {"spades", "hearts", "diamonds", "clubs"}) {
    for (const char* rank : {"two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "jack",
                             "queen", "king", "ace"}) {
      names.insert(std::string(suit) + rank);
    }
  }
  return names;
}

// Every name the program looks up, by bank.
std::map<int, std::set<std::string>> ExpectedNames() {
  // The sets are compared for equality with what a bank holds, so a picture added to a bank or
  // taken out of it must be added or taken out here too.
  std::map<int, std::set<std::string>> banks;
  banks[141] = {"wndBackgroundAll"};
  banks[101] = {"wndSplashCopyright", "wndSplashDemo", "wndSplashGameLogo", "wndSplashLucraneCasinoLogo",
                "wndSplashProgress", "wndSplashProgressFrame", "wndSplashZentaroLogo"};
  // The fonts in this list carry the prefix "font"; the font tests below use the name without it
  // and put the prefix back for the lookup.
  banks[102] = Words(R"(
fontBet fontButton fontButtonDisabled fontButtonPushed fontMM fontMM_HL fontNumbers1 fontNumbersScroll fontPot
fontPotNumber fontSeconds fontSmallAvatar fontSmallAvatarDark fontTitle fontToolbarDisabled fontToolbarNormal
fontToolbarNormalDark fontToolbarPushed fontToolbarPushedDark
fontWarning wndAllButton1_1 wndAllButton1_1Disabled wndAllButton1_1Pushed wndAllButton2_1 wndAllButton2_1Disabled
wndAllButton2_1Pushed wndAllButton2_2 wndAllButton2_2Disabled wndAllButton2_2Pushed wndAllButton3_1
wndAllButton3_1Pushed wndAllButton3_2 wndAllButton3_2Pushed wndAllButton3_3 wndAllButton3_3Pushed
wndAvatarBrowseNextPage wndAvatarBrowseNextPageActive wndAvatarBrowseNextPageDisabled wndAvatarBrowsePreviousPage
wndAvatarBrowsePreviousPageActive wndAvatarBrowsePreviousPageDisabled wndAvatarBrowseScrollLeft
wndAvatarBrowseScrollLeftActive wndAvatarBrowseScrollLeftDisabled wndAvatarBrowseScrollRight
wndAvatarBrowseScrollRightActive wndAvatarBrowseScrollRightDisabled wndBackgroundTitle wndCashierPicture
wndChatEditMyChat wndChatEditMyChatActive wndChatLogDown wndChatLogDownActive wndChatLogDownBig
wndChatLogDownBigActive wndChatLogDownDisabled wndChatLogUp wndChatLogUpActive wndChatLogUpDisabled wndChatMyChat
wndChatMyChatActive wndChatMyPlayer wndChatPlayer wndChatSend wndChatSendActive wndChatSendBig wndChatSendDisabled
wndChatSmiles wndChatSmilesActive wndConnectionProgressGreen1 wndConnectionProgressGreen2 wndConnectionProgressGreen3
wndConnectionProgressGreen4 wndConnectionProgressRed1 wndConnectionProgressRed2 wndConnectionProgressRed3
wndConnectionProgressRed4 wndGB wndGBBattery wndGBBatteryIndGreen wndGBBatteryIndRed wndGBButton1
wndGBButton1Disabled wndGBButton1Pushed wndGBButton2 wndGBButton2Disabled wndGBButton2Pushed wndGBButton3
wndGBButton3Disabled wndGBButton3Pushed wndGBButtonBg1 wndGBButtonBg2 wndGBButtonBg3 wndGBChat wndGBChatDown
wndGBChatDownActive wndGBChatUp wndGBChatUpActive wndGBDealer wndGBFishka wndGBMoveAnim wndGBPlStatusFold
wndGBPlStatusOut wndGBPlayer wndGBPlayerMy wndGBPlayerSeparator wndGBPtt wndGBPttActive wndGBPttDisabled wndGBRadio
wndGBRadioInd wndGBRadioOff wndGBSliderMessageBox wndGBSliderMessageBoxSlider wndGBSliderMessageBoxSliderInd
wndGBTimerBg wndGBTimerInd wndGBToolbar wndGBToolbarActive wndGBToolbarButton wndGBToolbarButtonBg
wndGBToolbarButtonDisabled wndGBToolbarButtonPushed wndGBToolbarCheckBox wndGBToolbarCheckBoxActive wndGBTurn1
wndGBTurn2 wndGBWin wndGBWin1 wndGBWin2 wndGBWin3 wndGBWin4 wndGB_Bottom wndGameOnlineSit wndGameOnlineSitActive
wndHelp01 wndHelp02 wndHelp03 wndHelp04 wndHelp05 wndHelp06 wndHelp07 wndHelp08 wndHelp09 wndHelp10 wndHelpButton1
wndHelpButton2 wndHelpButton3 wndHelpButton4 wndHelpButton5 wndHelpButton6 wndHelpButton7 wndHelpButtonPushed
wndHelpGBBet wndHelpGBCall wndHelpGBCheck wndHelpGBFold wndHelpGBRaise wndHelpGBToolbar wndJoinBlank wndJoinBoxBottom
wndJoinBoxTop wndJoinCreateTable wndJoinCreateTableActive wndJoinCreateTableCheckBoxLL
wndJoinCreateTableCheckBoxLL_Active wndJoinCreateTableCheckBoxNL wndJoinCreateTableCheckBoxNL_Active
wndJoinCreateTableCheckBoxPL wndJoinCreateTableCheckBoxPL_Active wndJoinCreateTableDone wndJoinCreateTableDoneActive
wndJoinFilter wndJoinFilterActive wndJoinFilterCheckBoxLL wndJoinFilterCheckBoxLL_Active wndJoinFilterCheckBoxNL
wndJoinFilterCheckBoxNL_Active wndJoinFilterCheckBoxPL wndJoinFilterCheckBoxPL_Active wndJoinFilterDone
wndJoinFilterDoneActive wndJoinJoin wndJoinJoinDisabled wndJoinJoinPushed wndJoinOnline wndJoinPlayNow
wndJoinPlayNowDisabled wndJoinPlayNowPushed wndJoinRefresh wndJoinRefreshActive wndJoinScrollDown
wndJoinScrollDownActive wndJoinScrollDownDisabled wndJoinScrollUp wndJoinScrollUpActive wndJoinScrollUpDisabled
wndJoinTableTitle wndKeyboardCapsLock wndKeyboardCapsLockActive wndKeyboardClose wndKeyboardCloseActive
wndKeyboardCloseDisabled wndKeyboardMask wndKeyboardNormal wndKeyboardNormalActive wndLoginGuest wndLoginGuestPushed
wndLoginRememberMeCheckBox wndLoginRememberMeCheckBoxActive wndMainMenuButton wndMessageBoxButton
wndMessageBoxButtonPushed wndOptionAvatarBox
wndOptionAvatarFrame1 wndOptionAvatarFrame2 wndOptionAvatarFrame3 wndOptionAvatarFrame4 wndOptionAvatarFrame5
wndOptionAvatarLeft wndOptionAvatarLeftActive wndOptionAvatarRight wndOptionAvatarRightActive wndOptionButton1
wndOptionButton1Disable wndOptionButton1Pushed wndOptionButton2 wndOptionButton2Disable wndOptionButton2Pushed
wndOptionButton3 wndOptionButton3Pushed wndOptionCheckBox1 wndOptionCheckBox1Pushed wndOptionCheckBox2
wndOptionCheckBox2Pushed wndOptionCheckBox3 wndOptionCheckBox3Pushed wndOptionLL wndOptionLL_Checked wndOptionNL
wndOptionNL_Checked wndOptionPL wndOptionPL_Checked wndOptionSeparator wndPttBox wndPttButtonBack
wndPttButtonBackActive wndPttButtonBackDisabled wndPttButtonPlay wndPttButtonPlayActive wndPttButtonPlayDisabled
wndPttButtonRecord wndPttButtonRecordActive wndPttButtonRecordDisabled wndPttButtonSend wndPttButtonSendActive
wndPttButtonSendDisabled wndPttButtonStop wndPttButtonStopActive wndPttButtonStopDisabled wndPttPlay
wndPttPlayDisabled wndPttPlayPushed wndPttRecord wndPttRecordDisabled wndPttRecordPushed wndPttStatusPlay
wndPttStatusRecord wndPttStatusStop wndPttStop wndPttStopDisabled wndPttStopPushed wndPttTimerBox)");
  banks[105] = {"BotAggressive", "BotAggressiveL", "BotNormal", "BotNormalL", "BotPassive", "BotPassiveL"};
  // Each avatar comes in three pictures: number 3 gives "avatar03", "avatar03L" and "avatar03S".
  // With the six Bot names above, the bank holds 6 + 12 * 3 = 42 entries.
  for (int i = 0; i < 12; ++i) {
    const std::string base = std::string("avatar") + (i < 10 ? "0" : "") + std::to_string(i);
    banks[105].insert({base, base + "L", base + "S"});
  }
  // Some of these names contain blanks, so they are written as separate strings; Words would cut
  // "3.Thumbs up" into two names.
  banks[106] = {"1.Smile", "2.Surprised", "3.Thumbs up", "4.Thumbs down", "5.Red rose",
                "6.Open-mouthed", "7.Tongue out", "8.Sad", "9.Disappointed", "10.Embarrassed",
                "11.Angry", "12.Devilish", "13.Baring teeth", "14.Sick", "15.Light bulb"};
  // Both card banks use the same names and differ in picture size: 11 by 21 here, 31 by 43 in bank
  // 134.
  banks[131] = Cards();
  banks[134] = Cards();
  return banks;
}

// Loads the seven banks once and shares them among the tests of the suite, which read pixels, keys
// and positions through Bank and the helpers below. The load results are kept, not asserted here;
// the first test checks them, so when many tests fail together its message is the one to read
// first.
class SkinBanks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int id : {101, 102, 105, 106, 131, 134, 141}) {
      banks_[id] = std::make_unique<SkinBank>();
      loaded_[id] = banks_[id]->LoadSkinBank(id);
    }
  }
  // Frees the banks while the test program is still running, not during the destruction of static
  // objects at exit.
  static void TearDownTestSuite() { banks_.clear(); }

  // An id outside the list in SetUpTestSuite makes at() throw, so a test that needs another bank
  // must add it there.
  static SkinBank& Bank(int id) { return *banks_.at(id); }

  // The entry's pixels as colours (red in the low byte).
  static std::vector<Colour> Pixels(int bank, const std::string& name, int& width, int& height) {
    // The bytes come as blue, green, red, so pixel 2 has its blue at byte 6 and its red at byte 8.
    // When there are no pixels the loop does not run and the result is an empty vector.
    const std::uint8_t* bgr = Bank(bank).GetSkinPixels(name, width, height);
    std::vector<Colour> colours;
    for (int i = 0; bgr && i < width * height; ++i) colours.push_back(MakeColour(bgr[3 * i + 2], bgr[3 * i + 1], bgr[3 * i]));
    return colours;
  }

  // One glyph of a font strip, cut as the program cuts it: rows of '#' (drawn) and '.' (clear).
  static std::vector<std::string> Glyph(const std::string& font, char c) {
    // The glyph string and the separator come from the generator's own table, so a glyph is looked
    // up in the same order in which the table lists it.
    const skins::FontStripSpec* spec = skins::FindFontStrip(font);
    const std::string entry = "font" + font;
    Colour key = 0;
    // An unknown font or a missing key gives an empty result; a caller has to tell that apart from
    // a glyph, whose rows span the strip's height.
    if (!spec || !Bank(102).GetSkinColourKey(entry, key)) return {};
    GlyphStripFont strip(Bank(102).GetSkinBitmap(entry), spec->glyphs.c_str(), spec->separator, key);
    GlyphRect rect;
    strip.GetGlyphRect(static_cast<char16_t>(c), rect);
    int width = 0, height = 0;
    const std::vector<Colour> pixels = Pixels(102, entry, width, height);
    // One row for each row of the strip, not of the drawn shape. Glyphs of one font therefore have
    // the same number of rows, and their last rows lie on the same line, which InksBottomRow
    // depends on.
    std::vector<std::string> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      // The right edge is exclusive: a rectangle from 5 to 8 yields three characters a row. Any
      // colour other than the key counts as drawn, so fonts in different inks can be compared by
      // shape.
      for (int x = rect.left; x < rect.right; ++x) rows[y] += pixels[static_cast<std::size_t>(y * width + x)] == key ? '.' : '#';
    }
    return rows;
  }

  // Static because SetUpTestSuite runs without a fixture object, and GoogleTest builds a new
  // object for every test.
  static std::map<int, std::unique_ptr<SkinBank>> banks_;
  static std::map<int, int> loaded_;
};
std::map<int, std::unique_ptr<SkinBank>> SkinBanks::banks_;
std::map<int, int> SkinBanks::loaded_;

TEST_F(SkinBanks, EveryBankLoadsAndHoldsExactlyTheNamesTheProgramUses) {
  for (const auto& [id, expected] : ExpectedNames()) {
    // A failed ASSERT leaves the whole test, so the banks after this one in id order are then not
    // looked at.
    ASSERT_EQ(loaded_[id], 1) << "bank " << id;
    SkinBankHeader header;
    SkinEntryMap entries;
    // Reads the resource a second time, without SkinBank, to get at the header and the full list
    // of entries.
    ASSERT_TRUE(ReadSkinBank(platform::FindResource(kSkinBankResourceType, id), header, entries));
    // The map merges entries of the same name, so a double would go unseen in the set comparison
    // below. The header's count shows it: a bank 141 that stored its picture twice would report 2
    // against 1 expected.
    EXPECT_EQ(header.count, expected.size()) << "bank " << id << ": names must be unique";
    std::set<std::string> held;
    for (const auto& [name, entry] : entries) held.insert(name);
    EXPECT_EQ(held, expected) << "bank " << id;
  }
}

TEST_F(SkinBanks, GivenSizesAndPositions) {
  struct Case {
    int bank;
    const char* name;
    int width, height;
    // Each coordinate has its own -1, so one can be fixed without the other: wndGBToolbarCheckBox
    // must stand at x 304 but may have any y.
    int x, y;  // -1: the position is ours to choose
  };
  // Some rows depend on each other. wndGB is 208 high and wndGB_Bottom starts at y 208 with 32
  // rows, which together fill the 240 rows of the screen. The wndGBChatUp and wndGBChatDown
  // positions are relative to wndGBChat, not to the screen.
  const Case cases[] = {
      {141, "wndBackgroundAll", 320, 240, 0, 0},
      {102, "wndBackgroundTitle", 320, 35, -1, -1},
      {102, "wndMainMenuButton", 190, 32, -1, -1},
      {102, "wndMessageBoxButton", 90, 12, -1, -1},
      {102, "wndAllButton2_1", 63, 19, 68, 217},
      {102, "wndAllButton2_2", 63, 19, 189, 217},
      {102, "wndAllButton3_1", 63, 19, 47, 217},
      {102, "wndAllButton3_2", 63, 19, 129, 217},
      {102, "wndAllButton3_3", 63, 19, 211, 217},
      {102, "wndCashierPicture", 67, 50, 127, 47},
      {102, "wndGB", 320, 208, 0, 0},
      {102, "wndGB_Bottom", 320, 32, 0, 208},
      {102, "wndGBDealer", 18, 18, -1, -1},
      {102, "wndGBButtonBg1", 54, 19, 0, 157},
      {102, "wndGBButtonBg2", 54, 19, 0, 172},
      {102, "wndGBButtonBg3", 54, 19, 0, 187},
      {102, "wndGBTurn1", 65, 53, -1, -1},
      {102, "wndGBTurn2", 65, 53, -1, -1},
      {102, "wndGBBattery", 22, 13, 6, 2},
      {102, "wndGBBatteryIndGreen", 13, 7, -1, -1},
      {102, "wndGBBatteryIndRed", 3, 7, -1, -1},
      {102, "wndGBRadio", 21, 13, 292, 2},
      {102, "wndGBRadioInd", 12, 10, -1, -1},
      {102, "wndGBRadioOff", 9, 9, 302, 9},
      {102, "wndGBPlayer", 61, 49, -1, -1},
      {102, "wndGBPlayerMy", 61, 49, -1, -1},
      {102, "wndGBPlayerSeparator", 1, 23, 34, 13},
      {102, "wndGBPlStatusOut", 19, 5, -1, -1},
      {102, "wndGBPlStatusFold", 19, 5, -1, -1},
      {102, "wndGBFishka", 20, 13, -1, -1},
      {102, "wndGBChat", 287, 25, 3, 212},
      {102, "wndGBChatUp", 11, 9, 275, 2},
      {102, "wndGBChatDown", 11, 9, 275, 14},
      {102, "wndGBMoveAnim", 51, 23, -1, -1},
      {102, "wndGBWin", 99, 21, -1, -1},
      {102, "wndGBWin1", 32, 18, -1, -1},
      {102, "wndGBToolbarButtonBg", 110, 18, 210, 22},
      {102, "wndGBToolbarButton", 106, 14, -1, -1},
      {102, "wndGBToolbarCheckBox", 16, 14, 304, -1},
      {102, "wndGBSliderMessageBox", 188, 53, 67, 79},
      {102, "wndGBSliderMessageBoxSlider", 183, 28, -1, -1},
      {102, "wndGBSliderMessageBoxSliderInd", 12, 14, -1, -1},
      {102, "wndGameOnlineSit", 49, 23, -1, -1},
      {105, "avatar00", 40, 31, -1, -1},
      {105, "avatar11L", 68, 50, -1, -1},
      {105, "avatar05S", 27, 21, -1, -1},
      {131, "cardsskin1", 11, 21, -1, -1},
      {131, "heartsten", 11, 21, -1, -1},
      {134, "cardsskin1", 31, 43, -1, -1},
      {134, "clubsace", 31, 43, -1, -1},
  };
  for (const Case& c : cases) {
    int width = 0, height = 0, x = 0, y = 0;
    // Stops at a missing picture, since the comparisons below would otherwise only report sizes
    // that were never filled in.
    ASSERT_NE(Bank(c.bank).GetSkinPixels(c.name, width, height), nullptr) << c.name;
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
    ASSERT_TRUE(Bank(c.bank).GetSkinPosition(c.name, x, y));
    if (c.x >= 0) {
      EXPECT_EQ(x, c.x) << c.name;
    }
    if (c.y >= 0) {
      EXPECT_EQ(y, c.y) << c.name;
    }
  }
}

TEST_F(SkinBanks, FontStripsCutIntoTheirGlyphStrings) {
  const std::string symbols = "#$%^&*()-+\\/,.<>{}[]:;\"'`";
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";
  const std::string captions = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789./ ";
  struct Case {
    const char* name;
    // Written out here in full and not taken from the generator's table, so a change to that table
    // that no longer suits these strings fails the test.
    std::string glyphs;
    Colour separator;
    int max_height;
  };
  // Holds a row for each of the twenty font entries of bank 102; a new font needs one as well, or
  // its cutting goes unchecked.
  const Case cases[] = {
      {"Title", letters + "-", 0x0000F8, 29},
      {"MM", letters, 0x0000F8, 30},
      {"MM_HL", letters, 0x0000F8, 30},
      {"Button", captions, 0x0000F8, 10},
      {"ButtonPushed", captions, 0x0000F8, 10},
      {"ButtonDisabled", captions, 0x0000F8, 9},
      {"Numbers1", "1234567890,.$", 0xF80000, 5},
      {"NumbersScroll", "1234567890,.", 0xF80000, 6},
      {"PotNumber", "1234567890.,$ALIN ", 0x000000, 10},
      {"Pot", "POT#1234567890.,$ ", 0x000000, 7},
      {"SmallAvatar", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!@" + symbols + "? ", 0x000000, 5},
      {"ToolbarNormal", captions, 0x0000F8, 10},
      {"ToolbarPushed", captions, 0x0000F8, 10},
      {"ToolbarDisabled", captions, 0x0000F8, 9},
      {"Warning", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890!@" + symbols + " ", 0x0000F8, 11},
      {"Bet", "1234567890$. ", 0xF80000, 8},
      {"Seconds", "0123456789:", 0xF8FCF8, 9},
      {"SmallAvatarDark", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!@" + symbols + "? ", 0x000000, 5},
      {"ToolbarNormalDark", captions, 0x0000F8, 10},
      {"ToolbarPushedDark", captions, 0x0000F8, 10},
  };
  for (const Case& c : cases) {
    const std::string entry = std::string("font") + c.name;
    Colour key = 0;
    ASSERT_TRUE(Bank(102).GetSkinColourKey(entry, key)) << entry;
    // The top byte lies outside the three channels, so anything set there would make the key a
    // value that no pixel colour can equal.
    EXPECT_EQ(key & 0xFF000000u, 0u) << entry << ": the key must be a real colour";
    // With the same colour for both, a clear pixel in the top row could not be told from the end
    // of a glyph.
    EXPECT_NE(key, c.separator) << entry;
    Bitmap* strip = Bank(102).GetSkinBitmap(entry);
    ASSERT_GT(strip->GetWidth(), 0) << entry;
    EXPECT_LE(strip->GetHeight(), c.max_height) << entry;
    GlyphStripFont font(strip, c.glyphs.c_str(), c.separator, key);
    int used = 0;
    for (char ch : c.glyphs) {
      GlyphRect rect;
      ASSERT_TRUE(font.HasGlyph(static_cast<char16_t>(ch))) << entry << " '" << ch << "'";
      ASSERT_TRUE(font.GetGlyphRect(static_cast<char16_t>(ch), rect));
      EXPECT_GT(rect.Width(), 0) << entry << " '" << ch << "'";
      // The right edge is exclusive, so the added 1 counts the separator column behind the glyph.
      // Two glyphs 4 and 3 wide take columns 0 to 3 and 5 to 7; with their separators that makes
      // 9, which must be the strip's width. The last glyph therefore needs a separator too.
      used = std::max(used, rect.right + 1);
    }
    // Every column belongs to a glyph or its separator: a separator colour inside a glyph's
    // top row would have cut the strip too early and left columns over.
    EXPECT_EQ(used, strip->GetWidth()) << entry;
  }
}

TEST_F(SkinBanks, LongestTextsFitTheirPlaces) {
  // The strings must match the ones the strips are cut by, since the widths measured here come
  // from that cutting.
  const std::string captions = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789./ ";
  const std::string small = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!@#$%^&*()-+\\/,.<>{}[]:;\"'`? ";
  struct Case {
    const char* font;
    std::string glyphs;
    Colour separator;
    const char* text;
    // An exclusive limit: with 102 a text may be 101 pixels wide at most.
    int narrower_than;
  };
  // The doubled and tripled blanks belong to the texts and count towards the width; shortening
  // them would make the check easier to pass than the real caption.
  const Case cases[] = {
      {"Button", captions, 0x0000F8, "HANDS   HISTORY", 102},  // toolbar row, text from x 4
      {"Button", captions, 0x0000F8, "DEALER   INFO", 86},     // toolbar row beside a tick box
      {"ButtonPushed", captions, 0x0000F8, "HANDS   HISTORY", 102},
      {"Button", captions, 0x0000F8, "DOWNLOAD", 65},  // 66 wide, left margin 1
      {"Button", captions, 0x0000F8, "PLAY NOW", 60},
      {"Button", captions, 0x0000F8, "RAISE", 52},
      {"ToolbarNormal", captions, 0x0000F8, "CANCEL", 50},
      {"ToolbarNormal", captions, 0x0000F8, "REMEMBER  ME", 90},
      {"Numbers1", "1234567890,.$", 0xF80000, "$5000.00", 41},  // a slider's end pill
      {"Pot", "POT#1234567890.,$ ", 0x000000, "POT#8  $5000.00", 86},
      {"PotNumber", "1234567890.,$ALIN ", 0x000000, "$5000.00", 58},
      {"Bet", "1234567890$. ", 0xF80000, "$5000.00", 61},
      {"SmallAvatar", small, 0x000000, "Seat 8: Maximilian ($5000.00)", 199},
      {"SmallAvatar", small, 0x000000, "Currently  Online  :  10000", 161},
  };
  for (const Case& c : cases) {
    const std::string entry = std::string("font") + c.font;
    Colour key = 0;
    ASSERT_TRUE(Bank(102).GetSkinColourKey(entry, key));
    GlyphStripFont font(Bank(102).GetSkinBitmap(entry), c.glyphs.c_str(), c.separator, key);
    // Widens each char to one UTF-16 unit, which is right only for ASCII; a text with other
    // letters would need real decoding.
    std::u16string text(c.text, c.text + std::char_traits<char>::length(c.text));
    int width = 0;
    ASSERT_TRUE(font.MeasureText(text, width));
    EXPECT_LT(width, c.narrower_than) << c.font << " \"" << c.text << "\"";
  }
}

// Pixels in which two glyphs differ, laid over each other at their left edges.
int Difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // A place outside a glyph counts as clear. The rows "##" and "#" therefore differ in one pixel,
  // just as "##" and "#." do, and extra width counts only where something is drawn in it.
  const auto inked = [](const std::vector<std::string>& g, std::size_t y, std::size_t x) {
    return y < g.size() && x < g[y].size() && g[y][x] == '#';
  };
  const std::size_t rows = std::max(a.size(), b.size());
  // The first row stands for the width of the whole glyph, since Glyph makes rows of equal length.
  const std::size_t columns = std::max(a.empty() ? 0 : a[0].size(), b.empty() ? 0 : b[0].size());
  int differ = 0;
  for (std::size_t y = 0; y < rows; ++y) {
    for (std::size_t x = 0; x < columns; ++x) differ += inked(a, y, x) != inked(b, y, x);
  }
  return differ;
}

// The last row is the last one of the strip, so the answer says whether a letter reaches the
// strip's lower edge, not whether its own lowest row is drawn. A glyph without rows gives false.
bool InksBottomRow(const std::vector<std::string>& glyph) {
  return !glyph.empty() && glyph.back().find('#') != std::string::npos;
}

TEST_F(SkinBanks, LookAlikeLettersReadApart) {
  // In the small text font, descenders and Q's tail reach into the bottom row, below the
  // line that capitals and figures stand on; other look-alikes differ in three pixels or more.
  struct Case {
    const char* font;
    char letter, look_alike;
    // Chooses the check: true asks for ink in the bottom row of the letter alone, false for a
    // count of differing pixels.
    bool descends;
  };
  const Case cases[] = {
      {"SmallAvatar", 'g', '9', true},  {"SmallAvatar", 'q', '9', true}, {"SmallAvatar", 'y', 'Y', true},
      {"SmallAvatar", 'p', 'P', true},  {"SmallAvatar", 'j', 'J', true}, {"SmallAvatar", 'Q', '0', true},
      {"SmallAvatar", 'Q', 'O', true},  {"SmallAvatar", 'O', '0', false}, {"Warning", 'Q', '0', false},
      {"Warning", 'Q', 'O', false},     {"Warning", 'O', '0', false},
      // Amounts and names in the history and the statistics.
      {"SmallAvatar", '8', '0', false}, {"SmallAvatar", '8', 'B', false}, {"SmallAvatar", 'e', 'a', false},
      {"Warning", '8', '0', false},     {"Warning", '8', 'B', false},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> letter = Glyph(c.font, c.letter), look_alike = Glyph(c.font, c.look_alike);
    // Reports an unknown font here, before an empty glyph reaches the comparisons.
    ASSERT_FALSE(letter.empty()) << c.font;
    const std::string what = std::string(c.font) + " '" + c.letter + "' and '" + c.look_alike + "'";
    if (c.descends) {
      // Both halves are needed: 'g' must ink the bottom row and '9' must leave it clear. If both
      // reached down, the row would no longer tell them apart.
      EXPECT_TRUE(InksBottomRow(letter) && !InksBottomRow(look_alike)) << what;
    } else {
      // Compares the glyphs at their left edges without trying other offsets, so the same shape
      // shifted by a column also counts as different.
      EXPECT_GE(Difference(letter, look_alike), 3) << what;
    }
  }
}

// Each strip is cut with its own table entry and key, and the results hold only drawn and clear
// marks, so the inks may differ while the shapes may not. Strips of different height fail as well,
// because the number of rows would differ.
TEST_F(SkinBanks, TheDarkSmallTextHasTheLightOnesGlyphs) {
  for (char c : skins::FindFontStrip("SmallAvatar")->glyphs) {
    EXPECT_EQ(Glyph("SmallAvatarDark", c), Glyph("SmallAvatar", c)) << "'" << c << "'";
  }
}

TEST_F(SkinBanks, KeysAreStoredAndOnlyKeyedPicturesHoldKeyPixels) {
  std::vector<skins::EntrySpec> specs;
  std::string text, error;
  // Read from the source tree, whose path is built in as a macro, so the test needs the sources at
  // that place when it runs.
  std::ifstream in(POKER_SOURCE_DIR "/resources/skins/layout.txt");
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  ASSERT_TRUE(skins::ParseManifest(text, specs, error)) << error;
  for (const skins::EntrySpec& spec : specs) {
    Colour key = 0;
    ASSERT_TRUE(Bank(spec.bank).GetSkinColourKey(spec.name, key)) << spec.name;
    // Mask entries have white as their key and the other kinds magenta. Solid pictures store the
    // magenta key too, although they are meant to have no pixel of that colour.
    EXPECT_EQ(key, spec.key == skins::KeyMode::kMask ? kWhite : kMagenta) << spec.name;
    // Only solid pictures are searched. In the others a key pixel is a clear part of the picture
    // and has to be allowed.
    if (spec.key != skins::KeyMode::kSolid) continue;
    int width = 0, height = 0;
    const std::vector<Colour> pixels = Pixels(spec.bank, spec.name, width, height);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kMagenta), 0) << spec.name << " is drawn without a key somewhere";
  }
}

TEST_F(SkinBanks, KeyboardMaskHoldsEveryKeyColourAndOnlyThem) {
  // Magenta, F800F8, is one of these colours, so the mask's background has to be something else;
  // the check on the background below covers that.
  const std::set<Colour> keys = {
      0x0000F8, 0x0000E8, 0x0000D8, 0x0000C8, 0x0000B8, 0x0000A8, 0x0000A0, 0x000090, 0x000080, 0x000070,
      0x000060, 0x000050, 0x00FCF8, 0x00F0F0, 0x00E0E0, 0x00D0D0, 0x00C0C0, 0x00ACA8, 0x00A0A0, 0x009090,
      0x007878, 0x006868, 0x005C58, 0x004440, 0x003C38, 0xF80000, 0xF00000, 0xD00000, 0xC80000, 0xB80000,
      0xA80000, 0x980000, 0x800000, 0x700000, 0x600000, 0x480000, 0x380000, 0x00FC00, 0x00F000, 0x00E000,
      0x00D000, 0x00C000, 0x00B400, 0x00A400, 0x009400, 0x008400, 0x006C00, 0x005C00, 0x004400, 0xF800F8,
      0xC800C8, 0x900090, 0x600060};
  // The set drops doubles silently, so a colour typed twice in the list above shows up as a size
  // of 52.
  ASSERT_EQ(keys.size(), 53u);
  int width = 0, height = 0;
  const std::vector<Colour> pixels = Pixels(102, "wndKeyboardMask", width, height);
  int kw = 0, kh = 0;
  Bank(102).GetSkinPixels("wndKeyboardNormal", kw, kh);
  // The mask must match the keyboard picture in size, so that one point means the same key in
  // both.
  EXPECT_EQ(width, kw);
  EXPECT_EQ(height, kh);
  Colour background = 0;
  ASSERT_TRUE(Bank(102).GetSkinColourKey("wndKeyboardMask", background));
  EXPECT_EQ(keys.count(background), 0u);
  std::set<Colour> seen(pixels.begin(), pixels.end());
  // With the background gone, the comparison works both ways: it fails on a key colour that is
  // nowhere in the mask, and on any extra colour, such as a blended pixel at the edge of a key.
  seen.erase(background);
  EXPECT_EQ(seen, keys);
}

TEST_F(SkinBanks, KeyboardFitsBesideTheChatSeatsWithItsCloseButton) {
  int kw = 0, kh = 0, cw = 0, ch = 0;
  Bank(102).GetSkinPixels("wndKeyboardNormal", kw, kh);
  Bank(102).GetSkinPixels("wndKeyboardClose", cw, ch);
  // The keyboard starts at x 49 and the close button stands to its right, so the two widths may
  // add up to 223 at most.
  EXPECT_LE(49 + kw + cw, 272);  // the right-hand seat frames start at x 272
  // From y 131 to the lower edge of the 240-row screen there is room for 109 rows.
  EXPECT_LE(131 + kh, 240);
}

TEST_F(SkinBanks, CardsShowTheirSuitColour) {
  // Red is in the low byte, so 0x3010C8 reads as red 200, green 16, blue 48.
  const Colour red = 0x3010C8, black = 0x181418;  // the suit inks as expanded RGB565
  for (int bank : {131, 134}) {
    for (const char* suit : {"spades", "hearts", "diamonds", "clubs"}) {
      for (const char* rank : {"two", "ten", "queen", "ace"}) {
        const std::string name = std::string(suit) + rank;
        int width = 0, height = 0;
        const std::vector<Colour> pixels = Pixels(bank, name, width, height);
        // The rank and suit must show in the columns a covering card leaves visible.
        const int visible = bank == 131 ? 8 : 10;
        int inked = 0;
        // The first letter decides: hearts and diamonds are red, spades and clubs black.
        const bool is_red = name[0] == 'h' || name[0] == 'd';
        for (int y = 0; y < height; ++y) {
          // Counts exact matches only, so a pixel blended between the ink and the card does not
          // add to the sum.
          for (int x = 0; x < visible; ++x) inked += pixels[static_cast<std::size_t>(y * width + x)] == (is_red ? red : black);
        }
        // In bank 131 the visible strip has 8 * 21 = 168 pixels and in bank 134 10 * 43 = 430; the
        // same minimum of 12 serves for both.
        EXPECT_GE(inked, 12) << "bank " << bank << " " << name;
      }
    }
  }
}

TEST_F(SkinBanks, ChildrenStayInsideTheirParents) {
  struct Case {
    const char* child;
    int parent_width, parent_height;
  };
  // Positions stored relative to a pop-up or container.
  const Case cases[] = {
      {"wndPttTimerBox", 254, 40},      {"wndPttStatusPlay", 254, 40},   {"wndPttButtonPlay", 254, 40},
      {"wndPttButtonStop", 254, 40},    {"wndPttButtonRecord", 254, 40}, {"wndPttButtonSend", 254, 40},
      {"wndPttButtonBack", 254, 40},    {"wndPttPlay", 254, 40},         {"wndPttRecord", 254, 40},
      {"wndOptionAvatarLeft", 182, 40}, {"wndOptionAvatarRight", 182, 40}, {"wndOptionAvatarFrame1", 182, 40},
      {"wndOptionAvatarFrame3", 182, 40}, {"wndOptionAvatarFrame5", 182, 40}, {"wndGBChatUp", 287, 25},
      {"wndGBChatDown", 287, 25},       {"wndGBPlayerSeparator", 61, 49},
  };
  for (const Case& c : cases) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(Bank(102).GetSkinPosition(c.child, x, y)) << c.child;
    Bank(102).GetSkinPixels(c.child, w, h);
    // Touching the parent's edge is allowed. wndGBChatUp, at x 275 and 11 wide, ends at 286 of
    // 287; wndGBChatDown, at y 14 and 9 high, ends at 23 of 25.
    EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= c.parent_width && y + h <= c.parent_height) << c.child;
  }
  // The table above uses 182 by 40 as a parent size; this ties those numbers to the real box, so a
  // resized box cannot leave the table out of date unnoticed.
  int bw = 0, bh = 0;
  Bank(102).GetSkinPixels("wndOptionAvatarBox", bw, bh);
  EXPECT_EQ(bw, 182);
  EXPECT_EQ(bh, 40);
}

// A widget's place: from a skin entry (its stored position and size) or fixed by a screen.
struct Place {
  std::string what;
  int x = 0, y = 0, w = 0, h = 0;
};

// Places an entry where the bank stores it, moved by dx and dy. The offset serves pictures that a
// screen shows more than once from one stored position, such as the rows of the lobby.
Place FromEntry(SkinBank& bank, const std::string& name, int dx = 0, int dy = 0) {
  Place p{name};
  bank.GetSkinPosition(name, p.x, p.y);
  bank.GetSkinPixels(name, p.w, p.h);
  p.x += dx;
  p.y += dy;
  return p;
}

// Right and lower edges are exclusive, so places that merely touch do not overlap: in the chat the
// list ends at 39 + 78 = 117, exactly where the typing line begins.
bool Overlap(const Place& a, const Place& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(SkinBanks, ScreensLayOutWithoutOverlaps) {
  SkinBank& ui = Bank(102);
  auto entries = [&ui](std::initializer_list<const char*> names) {
    std::vector<Place> places;
    for (const char* n : names) places.push_back(FromEntry(ui, n));
    return places;
  };
  // Each key is a set of places shown together; places under different keys are never compared.
  // Panels and pop-ups therefore get a key of their own instead of joining the screen they belong
  // to.
  std::map<std::string, std::vector<Place>> screens;
  screens["help"] = entries({"wndHelpButton1", "wndHelpButton2", "wndHelpButton3", "wndHelpButton4", "wndHelpButton5",
                             "wndHelpButton6", "wndHelpButton7", "wndAllButton1_1"});
  screens["help"].push_back({"text panel", 49, 42, 222, 160});
  screens["options"] = entries({"wndOptionAvatarBox", "wndOptionButton1", "wndOptionButton2", "wndOptionButton3",
                                "wndOptionCheckBox1", "wndOptionCheckBox2", "wndOptionCheckBox3", "wndOptionNL",
                                "wndOptionLL", "wndOptionPL", "wndOptionSeparator", "wndAllButton1_1"});
  // The separator appears a second time, 55 pixels below its stored position.
  screens["options"].push_back(FromEntry(ui, "wndOptionSeparator", 0, 55));
  // Reserves room for the words beside a tick box, 21 pixels to the right of its left edge and as
  // wide as a multiple of the box. A box 14 wide with the factor 5 would keep 70 pixels free.
  for (const auto& [box, times] : {std::pair{"wndOptionCheckBox1", 3}, {"wndOptionCheckBox2", 5}, {"wndOptionCheckBox3", 6}}) {
    Place tick = FromEntry(ui, box);
    screens["options"].push_back({std::string(box) + " words", tick.x + 21, tick.y, tick.w * times, tick.h});
  }
  // The three places leave gaps: the first ends at x 123, the middle one runs from 145 to 190, and
  // the last begins at 199.
  screens["options"].insert(screens["options"].end(), {{"NON LIMITED", 68, 121, 55, 25}, {"5/10", 145, 132, 45, 15}, {"POT LIMITED", 199, 121, 55, 25}});
  screens["login"] = entries({"wndLoginGuest", "wndLoginRememberMeCheckBox", "wndAllButton2_1", "wndAllButton2_2"});
  screens["login"].insert(screens["login"].end(), {{"USERNAME", 53, 69, 70, 15}, {"user", 124, 65, 143, 15}, {"PASSWORD", 53, 92, 70, 15},
                                                   {"password", 124, 88, 143, 15}, {"REMEMBER ME", 144, 115, 90, 15}, {"warning", 61, 158, 196, 30}});
  screens["lobby"] = entries({"wndJoinOnline", "wndJoinTableTitle", "wndJoinScrollUp", "wndJoinScrollDown", "wndJoinFilter",
                              "wndJoinCreateTable", "wndJoinRefresh", "wndJoinPlayNow", "wndAllButton1_1"});
  screens["lobby"].push_back({"online count", 112, 51, 161, 13});
  // Five table rows from a single entry, 19 pixels apart, so the last stands 76 below the first. A
  // row picture higher than 19 would overlap the next one.
  for (int row = 0; row < 5; ++row) screens["lobby"].push_back(FromEntry(ui, "wndJoinBlank", 0, 19 * row));
  screens["lobby panel"] = entries({"wndJoinFilterCheckBoxLL", "wndJoinFilterCheckBoxNL", "wndJoinFilterCheckBoxPL", "wndJoinFilterDone"});
  screens["chat"] = entries({"wndChatSend", "wndChatMyChat", "wndChatEditMyChat", "wndChatSmiles", "wndAllButton1_1"});
  // The three areas are stacked without a gap: 39 + 78 = 117, 117 + 14 = 131, and the keyboard
  // ends at 216. Changing one height means moving the areas below it.
  screens["chat"].insert(screens["chat"].end(), {{"list", 49, 39, 222, 78}, {"typing line", 49, 117, 165, 14}, {"keyboard", 49, 131, 222, 85}});
  screens["phrase editor"] = entries({"wndChatSend"});
  screens["phrase editor"].push_back({"phrase list", 49, 39, 175, 159});
  // These positions are relative to a pop-up of 254 by 40. The screen limits below are looser than
  // that, so the fit inside the pop-up is left to ChildrenStayInsideTheirParents, and here the
  // overlaps are what matters.
  screens["push-to-talk"] = entries({"wndPttTimerBox", "wndPttStatusPlay", "wndPttButtonPlay", "wndPttButtonStop",
                                     "wndPttButtonRecord", "wndPttButtonSend", "wndPttButtonBack"});
  screens["browse"] = entries({"wndAvatarBrowseScrollLeft", "wndAvatarBrowsePreviousPage", "wndAvatarBrowseNextPage",
                               "wndAvatarBrowseScrollRight", "wndAllButton2_1", "wndAllButton2_2"});
  screens["browse"].push_back({"page panel", 89, 177, 143, 16});
  screens["table"] = entries({"wndGBButton1", "wndGBButton2", "wndGBButton3", "wndGBToolbar", "wndGBPtt", "wndGBChat",
                              "wndGBBattery", "wndGBRadio"});
  // Upper left corners, each with a seat of 61 by 49, the size of wndGBPlayer. The rightmost seat
  // ends at x 317 and the lower row at y 206, just inside the 208 rows of wndGB.
  const int seats[8][2] = {{2, 81}, {56, 3}, {130, 3}, {204, 3}, {256, 81}, {204, 157}, {130, 157}, {56, 157}};
  for (const auto& seat : seats) screens["table"].push_back({"seat", seat[0], seat[1], 61, 49});
  for (const auto& [screen, places] : screens) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      const Place& a = places[i];
      // The width test also catches an entry for which no size was found, as Place starts with
      // zeros; such a place could otherwise pass unnoticed.
      EXPECT_TRUE(a.w > 0 && a.x >= 0 && a.y >= 0 && a.x + a.w <= 320 && a.y + a.h <= 240) << screen << ": " << a.what;
      // Starting behind i compares each pair once and keeps a place from being held against
      // itself.
      for (std::size_t j = i + 1; j < places.size(); ++j) {
        EXPECT_FALSE(Overlap(a, places[j])) << screen << ": " << a.what << " and " << places[j].what;
      }
    }
  }
}

// Draws everything twice in one process, so a result that depends on uninitialised memory, an
// unseeded random source or something left over from the first run shows as a difference.
TEST(SkinDrawing, TwoRunsDrawTheSamePixels) {
  std::vector<skins::DrawnEntry> first, second;
  ASSERT_TRUE(skins::DrawAllEntries(POKER_SOURCE_DIR "/resources", first));
  ASSERT_TRUE(skins::DrawAllEntries(POKER_SOURCE_DIR "/resources", second));
  // Equal sizes come first because the loop uses the index of the first list in the second.
  // Entries are compared by place in the list, so a changed order would fail as well.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].words, second[i].words) << first[i].spec.name;
}

}  // namespace
