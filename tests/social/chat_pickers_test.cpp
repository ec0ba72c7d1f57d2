#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/glow_grid.h"
#include "game/glow_scroll_view.h"
#include "social/chat_phrase_picker.h"
#include "social/smiley_picker.h"
#include "tests/table/table_test_app.h"

namespace table_tests {
namespace {

using social::ChatPhrasePicker;
using social::SmileyPicker;

struct Tap {
  int x;
  int y;
  std::int32_t result;
};

class ChatPickers : public TableViewTest {
 protected:
  // Runs the picker over the table, saves what it shows, then taps there.
  std::int32_t RunAndTap(game::ScreenBase& picker, const Tap& tap, const std::string& picture) {
    driver.WhenIdle([&] {
      if (!picture.empty()) {
        EXPECT_TRUE(std::filesystem::exists(driver.SaveScreen(picture)));
      }
      driver.Tap(tap.x, tap.y);
    });
    return picker.DoModal();
  }
};

TEST_F(ChatPickers, SmileyPickerEndsWithTheTappedSmileysPlaceInTheList) {
  // Five columns of 14 x 15 cells, centred in the grid at (51, 143).
  const Tap taps[] = {
      {62, 154, 0},                         // ":)"
      {118, 184, 14},                       // "(i)", the last
      {76, 169, 6},                         // ":p", second column of the second row
      {111, 227, SmileyPicker::kNoSmiley},  // its own button, on the chat's smiley button
  };
  bool saved = false;
  for (const Tap& tap : taps) {
    SmileyPicker picker(app.screen, app);
    EXPECT_EQ(RunAndTap(picker, tap, saved ? "" : "ChatPickers.smileyPicker"), tap.result)
        << tap.x << "," << tap.y;
    saved = true;
  }
}

TEST_F(ChatPickers, SmileyPickerShowsEverySmileyInOrder) {
  SmileyPicker picker(app.screen, app);
  ASSERT_EQ(picker.GetGrid()->GetItemCount(), 15);
  EXPECT_EQ(*picker.GetGrid()->GetKeyAt(0), u":)");
  EXPECT_EQ(*picker.GetGrid()->GetKeyAt(14), u"(i)");
  EXPECT_EQ(picker.GetGrid()->GetItemValue(u"8o|"), 12);
}

TEST_F(ChatPickers, PhrasePickerEndsWithTheTappedPhrasesNumber) {
  app.settings.SetPhrase(2, u"Well played :)");
  {
    ChatPhrasePicker picker(app.screen, app);
    ASSERT_EQ(picker.GetList()->GetItemCount(), 24);
    EXPECT_EQ(picker.GetList()->GetLineValue(*picker.GetList()->GetKeyAt(2)), 2);
  }
  const Tap taps[] = {
      {120, 45, 0},
      {120, 77, 2},
      {63, 227, ChatPhrasePicker::kNoPhrase},  // its own button, on the chat's phrase button
  };
  bool saved = false;
  for (const Tap& tap : taps) {
    ChatPhrasePicker picker(app.screen, app);
    EXPECT_EQ(RunAndTap(picker, tap, saved ? "" : "ChatPickers.phrasePicker"), tap.result)
        << tap.x << "," << tap.y;
    saved = true;
  }
}

}  // namespace
}  // namespace table_tests
