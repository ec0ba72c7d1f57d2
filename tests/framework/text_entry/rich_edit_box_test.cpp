/*
 * Checks the rich edit box, which replaces registered tokens such as ":)" with pictures while the
 * text keeps the token's characters. The tests type, send keys or set the text, then compare the
 * line's item kinds, caret, text and notifications. Caret, anchor and maximum length count items,
 * so a picture counts as one however long its token is. The last test also counts pixels on the
 * screen to see pictures and selection drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/messages.h"
#include "framework/ui/rich_edit_box.h"
#include "graphics/skin_bank.h"
#include "tests/framework/text_entry/entry_screen_test.h"
#include "tools/skinbank/skin_bank_writer.h"

namespace entry_tests {
namespace {

using framework::ITEM_GLYPH;
using framework::ITEM_PICTURE;
using framework::NOTIFY_CHANGED;
using framework::RichEditBox;
using framework::TextLayout;
using Codes = std::vector<std::uint16_t>;

constexpr std::int32_t kBoxId = 40;
constexpr int kLeft = 20;
constexpr int kTop = 100;
constexpr int kWidth = 160;
constexpr int kHeight = 20;

// "smile" 8 x 8 gold, "wink" 8 x 8 navy, "grin" 10 x 10 white, "cool" 6 x 6 black.
SkinBank& SmileySkins() {
  // Built on the first call and kept until the program ends, so the bitmaps keep their addresses
  // and tests can compare pictures by pointer.
  static SkinBank* bank = [] {
    skinbank::SkinBankWriter writer;
    auto add = [&writer](const char* name, int size, std::uint32_t colour) {
      // One solid colour per picture: "smile" is 8 * 8 = 64 equal words, which makes its pixels
      // easy to count on the screen.
      const std::vector<std::uint16_t> words(static_cast<std::size_t>(size * size),
                                             test_support::Rgb565(colour));
      writer.AddEntry(name, writer.AddPicture565(size, size, words));
    };
    add("smile", 8, kGold);
    add("wink", 8, kNavy);
    add("grin", 10, kWhite);
    add("cool", 6, kBlack);
    std::vector<std::uint8_t> bytes;
    writer.Build(bytes);
    auto* loaded = new SkinBank;
    loaded->LoadSkinBankBytes(bytes);
    return loaded;
  }();
  return *bank;
}

// The line as kinds: 'g' per glyph, 'p' per picture.
std::string Kinds(const TextLayout& layout) {
  // "hi :)" gives "gggp": three glyphs and one picture, although the text has five characters.
  std::string kinds;
  for (auto at = layout.First(); at != nullptr; at = layout.Next(at)) {
    kinds += layout.GetItemKind(at) == ITEM_GLYPH ? 'g' : 'p';
  }
  return kinds;
}

class RichEditBoxTest : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    // Place clears the log, so notifications counted by a test start after the box has been set
    // up.
    box = Place(new RichEditBox(kBoxId, kLeft, kTop, kWidth, kHeight, &SmileySkins(), 0, screen));
    box->AddSmiley(u":)", "smile");
    box->AddSmiley(u";)", "wink");
  }
  // The index counts items, not characters, and has to name an existing picture: in "hi :)" the
  // picture is item 3.
  Bitmap* PictureAt(int index) const {
    auto at = box->GetLayout().First();
    for (int i = 0; i < index; ++i) at = box->GetLayout().Next(at);
    return box->GetLayout().GetPictureBitmap(at);
  }

  int CountInBox(std::uint32_t colour) const {
    const test_support::Picture picture = driver.Screen();
    int count = 0;
    for (int y = kTop; y < kTop + kHeight; ++y) {
      for (int x = kLeft; x < kLeft + kWidth; ++x) {
        // The comparison adds 1 or 0. The colour is reduced to RGB565 first because the screen
        // picture holds 16-bit pixels.
        count += picture.At(x, y) == test_support::Rgb565(colour);
      }
    }
    return count;
  }

  RichEditBox* box = nullptr;
};

// The five characters give five change notifications, so turning ":)" into a picture reports
// nothing extra. The caret ends at 4, not 5, because it counts items.
TEST_F(RichEditBoxTest, ATokenBecomesItsPictureWhenItsLastCharacterIsTyped) {
  Type("hi :");
  EXPECT_EQ(Kinds(box->GetLayout()), "gggg");
  Type(")");
  EXPECT_EQ(Kinds(box->GetLayout()), "gggp");
  EXPECT_EQ(PictureAt(3), SmileySkins().GetSkinBitmap("smile"));
  EXPECT_EQ(box->GetCaret(), 4);
  EXPECT_EQ(box->GetAnchor(), 4);
  EXPECT_EQ(box->GetText(), u"hi :)");
  EXPECT_EQ(TakeNotifications(), Codes(5, NOTIFY_CHANGED));
}

// SetText leaves the caret at the end, here 3 for the items a, picture, c. Two steps left give 1,
// and the typed "b" moves it to 2, in front of the picture.
TEST_F(RichEditBoxTest, TypingInTheMiddleLeavesTheCaretAfterTheCharacter) {
  box->SetText(u"a;)c");
  ASSERT_EQ(Kinds(box->GetLayout()), "gpg");
  SendKey(platform::WM_KEYDOWN, platform::VK_LEFT);
  SendKey(platform::WM_KEYDOWN, platform::VK_LEFT);
  Type("b");
  EXPECT_EQ(box->GetText(), u"ab;)c");
  EXPECT_EQ(box->GetCaret(), 2);
  // Completing a token in the middle leaves the caret after its picture.
  box->SetText(u"x:y");
  // From 3 the caret goes back to 2, between ":" and "y". Typing ")" merges two glyphs into one
  // picture, so the caret is still 2 but now stands behind that picture.
  SendKey(platform::WM_KEYDOWN, platform::VK_LEFT);
  Type(")");
  EXPECT_EQ(Kinds(box->GetLayout()), "gpg");
  EXPECT_EQ(box->GetCaret(), 2);
}

// At equal start positions the token that sorts first wins, even when a longer one would match.
// With ":-" registered, the text ":-)" becomes a picture and a plain ")".
TEST_F(RichEditBoxTest, TheEarliestTokenWinsAndTheShorterPrefixOnATie) {
  box->AddSmiley(u":-", "grin");
  box->AddSmiley(u":-)", "cool");
  struct Case {
    std::u16string text;
    std::string kinds;
  };
  const Case cases[] = {
      {u":-)", "pg"},        // ":-" sorts before ":-)"
      {u"a;):)", "gpp"},     // two tokens in order
      {u"::)", "gp"},        // the first ':' starts no token
      {u"no smiley", "ggggggggg"},
  };
  for (const Case& c : cases) {
    box->SetText(c.text);
    // Copying the UTF-16 units into a narrow string works for the message because the case texts
    // are plain ASCII.
    EXPECT_EQ(Kinds(box->GetLayout()), c.kinds) << "text " << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(box->GetText(), c.text);
  }
  box->SetText(u":-)");
  // The kinds alone can't tell which token matched, so the picture itself is compared.
  EXPECT_EQ(PictureAt(0), SmileySkins().GetSkinBitmap("grin"));
}

// A refused call returns false and changes nothing: ":)" still shows "smile" from SetUp, not
// "grin".
TEST_F(RichEditBoxTest, ATokenRegisteredTwiceKeepsItsFirstPictureAndEmptyTokensAreRefused) {
  EXPECT_FALSE(box->AddSmiley(u":)", "grin"));
  EXPECT_FALSE(box->AddSmiley(u"", "grin"));
  box->SetText(u":)");
  EXPECT_EQ(PictureAt(0), SmileySkins().GetSkinBitmap("smile"));
}

// One backspace takes both characters of ":)" because they form one item, moving the caret from 3
// to 2. The caret then steps to 1 and delete removes "k". Two notifications in total show that
// SetText and the caret move report no change.
TEST_F(RichEditBoxTest, BackspaceRemovesAPictureWithItsWholeToken) {
  box->SetText(u"ok:)");
  SendChar(framework::CHAR_BACKSPACE);
  EXPECT_EQ(box->GetText(), u"ok");
  EXPECT_EQ(box->GetCaret(), 2);
  SendChar(framework::CHAR_CARET_LEFT);
  SendChar(framework::CHAR_DELETE);
  EXPECT_EQ(box->GetText(), u"o");
  EXPECT_EQ(TakeNotifications(), Codes(2, NOTIFY_CHANGED));
}

// "a:)" ends as two items, so "b" still fits as the third and "c" is refused.
TEST_F(RichEditBoxTest, TheMaximumCountsItemsAndSetTextIgnoresIt) {
  box->SetMaxLength(3);
  Type("a:)");  // the picture counts as one item
  Type("bc");
  EXPECT_EQ(box->GetText(), u"a:)b");
  EXPECT_EQ(Kinds(box->GetLayout()), "gpg");
  box->SetText(u"a much longer text than three");
  EXPECT_EQ(box->GetText(), u"a much longer text than three");
  // Lowering the maximum cuts text that is already in the box, and caret and anchor are pulled
  // back to the new end.
  box->SetMaxLength(2);
  EXPECT_EQ(box->GetText(), u"a ");
  EXPECT_EQ(box->GetCaret(), 2);
  EXPECT_EQ(box->GetAnchor(), 2);
}

// The constructor alone turns style bits into layout flags, so these boxes need no parent. The bit
// 0x80 stands for no alignment and leaves the flags at 0.
TEST_F(RichEditBoxTest, StyleBitsGiveTheLineItsAlignment) {
  struct Case {
    std::uint32_t style;
    unsigned flags;
  };
  const Case cases[] = {
      {0, 0},
      {framework::RICH_EDIT_RIGHT, framework::LAYOUT_RIGHT},
      {framework::RICH_EDIT_HCENTER, framework::LAYOUT_HCENTER},
      {framework::RICH_EDIT_VCENTER | framework::RICH_EDIT_RIGHT,
       framework::LAYOUT_VCENTER | framework::LAYOUT_RIGHT},
      {0x80, 0},
  };
  for (const Case& c : cases) {
    const RichEditBox styled(41, 0, 0, 50, 20, &SmileySkins(), c.style, nullptr);
    EXPECT_EQ(styled.GetLayoutFlags(), c.flags) << "style " << c.style;
  }
}

TEST_F(RichEditBoxTest, DrawsPicturesAndWashesTheSelectedOnes) {
  constexpr std::uint32_t kRed = 0x0000F8;
  box->SetSelectionBackColor(kNavy);
  box->SetSelectionTextColor(kRed);
  box->SetText(u"ab:)cd:)");
  Repaint();
  driver.SaveScreen("rich_edit_box_plain");
  // Both 8 x 8 pictures are drawn in full: 2 * 64 = 128 pixels of exact gold.
  EXPECT_EQ(CountInBox(kGold), 2 * 8 * 8);
  // Select everything with the pen: the pictures are washed towards navy.
  driver.PenDown(kLeft + 1, kTop + 10);
  // The box covers x 20 to 179, so the drag ends at 178, just inside its right edge and beyond the
  // text.
  driver.PenMove(kLeft + kWidth - 2, kTop + 10);
  driver.PenUp(kLeft + kWidth - 2, kTop + 10);
  driver.RunUntilIdle();
  // The anchor stays where the pen went down and the caret follows it to the end: a, b, picture,
  // c, d, picture make 6 items.
  ASSERT_EQ(box->GetAnchor(), 0);
  ASSERT_EQ(box->GetCaret(), 6);
  Repaint();
  driver.SaveScreen("rich_edit_box_selected");
  // Washing changes the gold pixels, so no exact gold is left. The navy and red counts depend on
  // the glyph shapes and therefore have only lower bounds.
  EXPECT_EQ(CountInBox(kGold), 0);
  EXPECT_GT(CountInBox(kNavy), 100);
  EXPECT_GT(CountInBox(kRed), 20);  // the selected characters
}

}  // namespace
}  // namespace entry_tests
