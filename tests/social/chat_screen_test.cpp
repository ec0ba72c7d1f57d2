/*
 * Drives the chat screen as a player would, over an online table connected to a test club. A test
 * opens the table, then hands InTheChat a list of steps that run while the chat is open. A step
 * returns true when it is done and false to be asked again, so taps and typing are followed by
 * steps that wait for their effect. What a test wants to check after the chat has closed is copied
 * into locals by the steps.
 */
#include "social/chat_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/engine_codes.h"
#include "framework/ui/on_screen_keyboard.h"
#include "framework/ui/text_list_view.h"
#include "framework/ui/widget_support.h"
#include "game/chat_log.h"
#include "game/glow_grid.h"
#include "game/glow_rich_edit.h"
#include "game/glow_scroll_view.h"
#include "game/settings.h"
#include "social/chat_phrase_editor_screen.h"
#include "social/chat_phrase_picker.h"
#include "social/smiley_picker.h"
#include "table/table_view_screen.h"
#include "tests/game/panel_text.h"
#include "tests/online/online_table_fixture.h"

namespace online_tests {
namespace {

using social::ChatPhraseEditorScreen;
using social::ChatPhrasePicker;
using social::ChatScreen;
using social::SmileyPicker;

// The text of row n of a list, smileys as their codes.
std::u16string RowText(const framework::TextListView& list, std::int32_t row) {
  std::array<char16_t, 128> text{};
  // A missing row gives a text that no chat line matches, so the comparison fails with a readable
  // message instead of following a null key.
  const std::u16string* key = list.GetKeyAt(row);
  if (key == nullptr) return u"<no row>";
  list.GetLineText(*key, text.data(), text.size());
  return text.data();
}

class ChatScreenTest : public OnlineTableTest {
 protected:
  // The name has seven letters, two more than the chat keeps, so that a sent line shows the cut.
  void SetUp() override {
    OnlineTableTest::SetUp();
    app->GetSettings().SetGuest(false);
    app->GetSettings().SetUserName(u"Annabel");
  }
  // Null while nothing, or some other screen, is over the table, which lets a step use it to wait
  // for the chat to open.
  ChatScreen* Chat() const { return dynamic_cast<ChatScreen*>(OverTable()); }
  template <typename Form>
  Form* OverChat() const {
    // Null as well when the chat's child is of another type, so waiting for null means that this
    // form has gone.
    return Chat() != nullptr ? dynamic_cast<Form*>(Chat()->GetActiveChild()) : nullptr;
  }
  // Runs the steps inside the chat screen, which the table's chat box opens; BACK ends it.
  void InTheChat(std::vector<std::function<bool()>> steps) {
    // The first step holds the others back until the chat is there, because they use Chat()
    // without checking it.
    steps.insert(steps.begin(), [this] { return Chat() != nullptr; });
    steps.push_back([this] {
      QueueTap(*Chat(), ChatScreen::kBackId);
      return true;
    });
    // Queued before the tap, since the chat runs inside TapControl and control comes back here
    // only after BACK has closed it.
    StepsInOrder(std::move(steps));
    TapControl(online::OnlineTableScreen::kChatTapId);
    EXPECT_EQ(OverTable(), nullptr);
  }
  // Only queues the tap and is done at once; a later step has to wait for what the tap brings
  // about.
  std::function<bool()> Tap(std::int32_t id) {
    return [this, id] {
      QueueTap(*Chat(), id);
      return true;
    };
  }
  std::function<bool()> Save(std::string name) {
    // The name is copied into the step, which runs after this call has returned.
    return [this, name] {
      EXPECT_TRUE(std::filesystem::exists(driver.SaveScreen(name)));
      return true;
    };
  }
};

TEST_F(ChatScreenTest, ALineSentFromSeatThreeGoesToTheListTheLogTheChatBoxAndTheClub) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  SeatOthers({{1, "Bob"}, {6, "Cy"}});
  SitAndBuyIn(3);
  std::u16string row;
  Colour rowColour = 0;
  InTheChat({
      Tap(ChatScreen::kEntryId),
      [this] { return Chat()->IsKeyboardShown(); },
      Save("ChatScreen.typing"),
      [this] {
        driver.TypeText("hi");
        return true;
      },
      [this] { return Chat()->GetEntry()->GetText() == u"hi"; },
      Tap(ChatScreen::kSendId),
      [&] {
        // The entry going empty is the sign that the line was sent. Reading the last row earlier
        // could pick up an older line.
        if (Chat()->GetEntry()->GetText() != u"") return false;
        game::GlowScrollView* list = Chat()->GetVisibleList();
        row = RowText(*list, list->GetItemCount() - 1);
        rowColour = list->GetLineColor(*list->GetKeyAt(list->GetItemCount() - 1));
        return true;
      },
      Save("ChatScreen.reading"),
  });
  // A nickname of seven characters is cut to its first five.
  EXPECT_EQ(row, u"Annab >hi");
  EXPECT_EQ(rowColour, 0xF6FC00u);
  game::ChatLog* log = app->GetChatLog();
  ASSERT_EQ(log->GetCount(), 1u);
  EXPECT_EQ(log->GetEntry(0).name, u"Annab");
  EXPECT_EQ(log->GetEntry(0).seat, 3);
  EXPECT_EQ(log->GetEntry(0).text, u"hi");
  auto* box = dynamic_cast<framework::TextListView*>(Table()->FindWidget(table::ids::kChatBox));
  ASSERT_NE(box, nullptr);
  bool bubble = false;
  // The table's chat box writes "// " after the name where the chat's list writes " >", and the
  // line may stand in any of its rows.
  for (std::int32_t n = 0; n < box->GetItemCount(); ++n)
    bubble = bubble || RowText(*box, n) == u"Annab// hi";
  EXPECT_TRUE(bubble);
  // The packet may reach the club a little later, so the search is repeated. The first packet of
  // type 6 with five fields decides the answer: its last three are the seat, the cut name and the
  // text.
  EXPECT_TRUE(RunUntil([&] {
    for (const wire::Message& message : club.Received()) {
      const auto* packet = std::get_if<wire::Packet>(&message);
      if (packet == nullptr || packet->type != 6 || packet->fields.size() != 5) continue;
      return wire::FieldText(packet->fields[2]) == "3" &&
             wire::FieldText(packet->fields[3]) == "Annab" &&
             wire::FieldText(packet->fields[4]) == "hi";
    }
    return false;
  }));
}

TEST_F(ChatScreenTest, TheListShowsTheNewestTwentyLinesAndFollowsLinesComingIn) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  SeatOthers({{2, "Cy"}});
  for (int n = 1; n <= 101; ++n) {
    app->GetChatLog()->AddChatEntry(u"Cy", 2, u"line " + std::u16string(1, u'0' + n % 10));
  }
  std::int32_t rows = 0;
  std::u16string last;
  InTheChat({
      [&] {
        rows = Chat()->GetVisibleList()->GetItemCount();
        return true;
      },
      [this] {
        // The club sends the same five fields as a player's own line: seat 2 is the third, then
        // the name and the text.
        club.Run({test_support::SendPacket(6, {"3", "1", "2", "Cy", "new one :)"})});
        return true;
      },
      [&] {
        // Waits until the new line is the last row, which shows that the open list moved on by
        // itself. The log has then been given 102 lines and still holds 100.
        game::GlowScrollView* list = Chat()->GetVisibleList();
        last = RowText(*list, list->GetItemCount() - 1);
        return last == u"Cy >new one :)";
      },
  });
  EXPECT_EQ(rows, 20);
  EXPECT_EQ(app->GetChatLog()->GetCount(), 100u);
}

TEST_F(ChatScreenTest, EverySeatsLineReadsInTheSeatsColour) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  // The eight seats and a speaker without a seat, whose colour is the last of the table.
  constexpr int kSpeakers = engine::kSeatCount + 1;
  // Seat numbers run from 0 to 8, and 8 stands for the speaker without a seat. These nine lines
  // fit within the twenty that the list shows.
  for (int seat = 0; seat < kSpeakers; ++seat) {
    app->GetChatLog()->AddChatEntry(u"Seat" + std::u16string(1, u'0' + seat), seat,
                                    u"Is this line legible? Yes :)");
  }
  InTheChat({
      [this] {
        const framework::Widget& list = *Chat()->GetVisibleList();
        const framework::POINT at = framework::AbsolutePosition(list);
        // Inside the panel's frame, left of the scroll buttons.
        const game_tests::ScreenArea rows{at.x + 3, at.y + 3, at.x + list.GetWidth() - 16,
                                          at.y + list.GetHeight() - 3};
        const test_support::Picture screen = driver.Screen();
        for (int seat = 0; seat < kSpeakers; ++seat) {
          // The seat's colour is reduced to 16 bits, the form in which its pixels are looked for
          // on the saved screen.
          const std::uint16_t ink = test_support::Rgb565(ChatScreen::SeatChatColour(seat));
          EXPECT_GE(game_tests::WeakestContrastAroundInk(screen, rows, ink), 4.5) << "seat " << seat;
        }
        return true;
      },
      Save("ChatScreen.seatColours"),
  });
}

// The phrase fills the entry with 40 characters and the smiley adds its three-character code,
// making 43. The last step checks that such a line can still be sent.
TEST_F(ChatScreenTest, PhrasesAndSmileysAreAddedToTheLineBeyondTheTypingLimit) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  const std::u16string forty(40, u'x');
  app->GetSettings().SetPhrase(0, forty);
  InTheChat({
      Tap(ChatScreen::kPhrasePickerId),
      [this] { return OverChat<ChatPhrasePicker>() != nullptr; },
      Save("ChatScreen.phrasePicker"),
      [this] {
        // Lands on the first row of the picker, phrase 0, which was set to the forty characters
        // above.
        driver.PenDown(120, 47);
        driver.PenUp(120, 47);
        return true;
      },
      [&] { return Chat()->GetEntry()->GetText() == forty; },
      Tap(ChatScreen::kSmileyPickerId),
      [this] { return OverChat<SmileyPicker>() != nullptr; },
      Save("ChatScreen.smileyPicker"),
      [this] {
        // Lands on "(i)", the last smiley of the grid.
        driver.PenDown(118, 184);
        driver.PenUp(118, 184);
        return true;
      },
      [&] { return Chat()->GetEntry()->GetText() == forty + u"(i)"; },
      [this] { return !Chat()->FindWidget(ChatScreen::kSendId)->IsDisabled(); },
  });
}

TEST_F(ChatScreenTest, ThePhraseEditorRewritesAChosenPhraseOnly) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  // A copy, because the setting itself is rewritten while the chat is open.
  const std::u16string before = app->GetSettings().GetPhrase(3);
  InTheChat({
      Tap(ChatScreen::kPhraseEditorId),
      [this] { return OverChat<ChatPhraseEditorScreen>() != nullptr; },
      [this] {
        // Before a phrase is chosen, typing does nothing.
        driver.TypeText("zz");
        return true;
      },
      [this] { return OverChat<ChatPhraseEditorScreen>()->GetEntry()->GetText().empty(); },
      [this] {
        // Phrase 3, the fourth row.
        driver.PenDown(120, 97);
        driver.PenUp(120, 97);
        return true;
      },
      [&] { return OverChat<ChatPhraseEditorScreen>()->GetSelectedPhrase() == 3; },
      [this] {
        // Focus the line and type more than fits: typing stops at 19 items.
        QueueTap(*OverChat<ChatPhraseEditorScreen>(), ChatPhraseEditorScreen::kEntryId);
        return true;
      },
      [this] {
        driver.TypeText("!!!!!!!!!!!!!!!!!!!!!!!!");
        return true;
      },
      Save("ChatScreen.phraseEditor"),
      [this] {
        // Setting the phrase empties the entry, and the next step waits for that before the editor
        // is closed.
        QueueTap(*OverChat<ChatPhraseEditorScreen>(), ChatPhraseEditorScreen::kSetId);
        return true;
      },
      [this] { return OverChat<ChatPhraseEditorScreen>()->GetEntry()->GetText().empty(); },
      [this] {
        // The editor must be gone before the BACK tap that InTheChat adds, as that one is meant
        // for the chat below it.
        QueueTap(*OverChat<ChatPhraseEditorScreen>(), ChatPhraseEditorScreen::kCloseId);
        return true;
      },
      [this] { return OverChat<ChatPhraseEditorScreen>() == nullptr; },
  });
  const std::u16string after = app->GetSettings().GetPhrase(3);
  // Typing adds to the end of the chosen phrase. One of 12 characters gets seven marks and ends at
  // 19, while one that already has 19 or more stays as it was.
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(after.size(), std::max<std::size_t>(before.size(), 19));
  // The phrase after the chosen one must keep its text.
  EXPECT_EQ(std::u16string(app->GetSettings().GetPhrase(4)), u"Good job");
}

}  // namespace
}  // namespace online_tests
