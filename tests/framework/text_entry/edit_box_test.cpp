/*
 * Exercises EditBox on a real screen, with input arriving as key, character and pen messages.
 * Caret, anchor, text and scroll offset are checked after each edit, along with the notifications
 * the box sends to its screen. Caret and anchor are equal when nothing is selected, and otherwise
 * enclose the selection. Later tests run the clock forward to watch the caret blink and read
 * pixels back from the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/app/application.h"
#include "framework/ui/edit_box.h"
#include "framework/ui/messages.h"
#include "tests/framework/text_entry/entry_screen_test.h"

namespace entry_tests {
namespace {

using framework::EditBox;
using framework::NOTIFY_CHANGED;
using framework::NOTIFY_CLICKED;
using Codes = std::vector<std::uint16_t>;

constexpr std::int32_t kBoxId = 30;
constexpr int kLeft = 20;
constexpr int kTop = 100;
constexpr int kWidth = 120;
constexpr int kHeight = 20;
// Pen input goes to y 110, halfway down a box that covers x 20 to 140 and y 100 to 120.
constexpr int kMiddleY = kTop + kHeight / 2;

class EditBoxTest : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    box = Place(new EditBox(kBoxId, kLeft, kTop, kWidth, kHeight, 0, screen));
  }
  // The pen x that puts the caret after the first n characters of the text.
  int XAfter(int n) const { return kLeft + TextWidth(box->GetText().substr(0, n)); }
  void Tap(int x) {
    PenDown(x, kMiddleY);
    PenUp(x, kMiddleY);
  }
  // The timer is registered with the application under an id made from the box id and kCaretTimer,
  // so this sees whether blinking is scheduled, not whether the caret is visible.
  bool CaretTimerRuns() const {
    return framework::GetApplication()->HasWidgetTimer(
        framework::WidgetTimerId(kBoxId, framework::kCaretTimer));
  }

  EditBox* box = nullptr;
};

TEST_F(EditBoxTest, TypedCharactersGoInAtTheCaretAndEachEditNotifies) {
  Type("helo");
  EXPECT_EQ(box->GetText(), u"helo");
  EXPECT_EQ(box->GetCaret(), 4);
  EXPECT_EQ(TakeNotifications(), Codes(4, NOTIFY_CHANGED));
  // The caret goes from 4 to 3, between "hel" and "o", and the typed 'l' makes "hello" with the
  // caret at 4 again.
  SendKey(platform::WM_KEYDOWN, platform::VK_LEFT);
  Type("l");
  EXPECT_EQ(box->GetText(), u"hello");
  EXPECT_EQ(box->GetCaret(), 4);
  EXPECT_EQ(box->GetAnchor(), 4);
  driver.PressKey(SDLK_BACKSPACE);
  driver.RunUntilIdle();
  EXPECT_EQ(box->GetText(), u"helo");
  EXPECT_EQ(box->GetCaret(), 3);
  // Delete removes the character after the caret, here the 'o' at place 3, where backspace took
  // the one before it.
  SendChar(framework::CHAR_DELETE);
  EXPECT_EQ(box->GetText(), u"hel");
  // Three codes for the insertion, the backspace and the delete; the caret move adds none.
  EXPECT_EQ(TakeNotifications(), Codes(3, NOTIFY_CHANGED));
  SendChar(framework::CHAR_ENTER);
  SendChar(framework::CHAR_ESCAPE);
  EXPECT_EQ(box->GetText(), u"hel");
  EXPECT_TRUE(TakeNotifications().empty());
}

TEST_F(EditBoxTest, BackspaceAndDeleteAtTheEndsRemoveNothingButStillNotify) {
  box->SetText(u"ab");
  SendChar(framework::CHAR_DELETE);  // caret at the end
  EXPECT_EQ(box->GetText(), u"ab");
  // Three moves over two characters: the last one finds the caret at 0 and leaves it there.
  for (int i = 0; i < 3; ++i) SendChar(framework::CHAR_CARET_LEFT);
  EXPECT_EQ(box->GetCaret(), 0);
  SendChar(framework::CHAR_BACKSPACE);
  EXPECT_EQ(box->GetText(), u"ab");
  // Only the delete and the backspace are counted. Neither SetText nor a caret move notifies.
  EXPECT_EQ(TakeNotifications(), Codes(2, NOTIFY_CHANGED));
}

TEST_F(EditBoxTest, CaretMovesStopAtBothEnds) {
  box->SetText(u"abc");
  struct Step {
    std::uint32_t message;
    std::uint32_t code;
    std::int32_t caret;
  };
  // Each row starts where the one before it ended, so the order matters. Codes 31 and 30 sent as
  // characters move the caret left and right, like the named codes beside them.
  const Step steps[] = {
      {platform::WM_KEYDOWN, platform::VK_RIGHT, 3},   {platform::WM_KEYDOWN, platform::VK_LEFT, 2},
      {framework::MSG_CHAR, framework::CHAR_CARET_LEFT, 1}, {framework::MSG_CHAR, 31, 0},
      {platform::WM_KEYDOWN, platform::VK_LEFT, 0},    {framework::MSG_CHAR, 30, 1},
      {framework::MSG_CHAR, framework::CHAR_CARET_RIGHT, 2}, {platform::WM_KEYDOWN, platform::VK_RIGHT, 3},
      {framework::MSG_CHAR, framework::CHAR_CARET_RIGHT, 3},
  };
  for (const Step& step : steps) {
    SendKey(step.message, step.code);
    EXPECT_EQ(box->GetCaret(), step.caret) << "after code " << step.code;
    EXPECT_EQ(box->GetAnchor(), step.caret);
  }
}

TEST_F(EditBoxTest, AFullBoxDropsTypingAndSendsNoChange) {
  box->SetMaxLength(3);
  Type("abcd");
  EXPECT_EQ(box->GetText(), u"abc");
  // The fourth character is refused, so three edits are reported for four keys.
  EXPECT_EQ(TakeNotifications(), Codes(3, NOTIFY_CHANGED));
  const int paintsBefore = screen->paints;
  Type("e");
  EXPECT_EQ(box->GetText(), u"abc");
  EXPECT_TRUE(TakeNotifications().empty());
  EXPECT_EQ(screen->paints, paintsBefore);  // the box repaints itself, not the screen
}

TEST_F(EditBoxTest, SetTextCutsToTheMaximumAndPutsTheCaretAtTheEnd) {
  box->SetMaxLength(5);
  box->SetText(u"abcdefgh");
  EXPECT_EQ(box->GetText(), u"abcde");
  EXPECT_EQ(box->GetCaret(), 5);
  EXPECT_EQ(box->GetAnchor(), 5);
  // Empty text must reset caret, anchor and offset together, or they would point past its end.
  box->SetText(u"");
  EXPECT_EQ(box->GetText(), u"");
  EXPECT_EQ(box->GetCaret(), 0);
  EXPECT_EQ(box->GetAnchor(), 0);
  EXPECT_EQ(box->GetScrollOffset(), 0);
}

TEST_F(EditBoxTest, LongTextScrollsSoThatTheCaretStaysVisible) {
  const std::u16string text(60, u'm');
  box->SetText(text);
  const std::int32_t offset = box->GetScrollOffset();
  const int available = kWidth - 1;
  EXPECT_GT(offset, 0);
  // The offset is the smallest that works: the text from there fits the 119 available pixels, and
  // with one more character it would not.
  EXPECT_LE(TextWidth(text.substr(offset)), available);
  EXPECT_GT(TextWidth(text.substr(offset - 1)), available);
  // Walking left onto the first visible character scrolls back by five.
  while (box->GetCaret() > offset + 1) SendKey(platform::WM_KEYDOWN, platform::VK_LEFT);
  // This step takes the caret from offset + 1 to offset itself, which triggers the scroll. The
  // offset never goes below 0.
  SendKey(platform::WM_KEYDOWN, platform::VK_LEFT);
  EXPECT_EQ(box->GetScrollOffset(), std::max(offset - 5, 0));
  // Deleting everything brings the start back.
  box->SetText(text);
  // Each backspace takes the character before the caret, so the offset has to follow the shrinking
  // text back to 0.
  for (std::size_t i = 0; i < text.size(); ++i) SendChar(framework::CHAR_BACKSPACE);
  EXPECT_EQ(box->GetText(), u"");
  EXPECT_EQ(box->GetCaret(), 0);
  EXPECT_EQ(box->GetScrollOffset(), 0);
}

TEST_F(EditBoxTest, DraggingRightToLeftSelectsWithTheCaretAtTheRightEnd) {
  box->SetText(u"abcdef");
  PenDown(XAfter(5), kMiddleY);
  EXPECT_TRUE(box->HasFocus());
  PenMove(XAfter(2), kMiddleY);
  PenUp(XAfter(2), kMiddleY);
  // The pen went from 5 to 2, yet the ends are stored in order, anchor 2 and caret 5. Code that
  // uses the selection can count on the anchor being the smaller.
  EXPECT_EQ(box->GetAnchor(), 2);
  EXPECT_EQ(box->GetCaret(), 5);
  // A whole drag sends one click and no change.
  EXPECT_EQ(TakeNotifications(), Codes{NOTIFY_CLICKED});
  // Typing replaces the selection.
  Type("X");
  // The selected "cde" gives way to one character, and the caret lands after it at 3.
  EXPECT_EQ(box->GetText(), u"abXf");
  EXPECT_EQ(box->GetCaret(), 3);
  EXPECT_EQ(box->GetAnchor(), 3);
}

TEST_F(EditBoxTest, ATapInsideACharacterPutsTheCaretAfterIt) {
  box->SetText(u"abcdef");
  // One pixel into 'c', the character at place 2, already counts as past it, so the caret is 3. A
  // pen exactly on the boundary gives 2, as the drag test shows.
  Tap(XAfter(2) + 1);
  EXPECT_EQ(box->GetCaret(), 3);
  EXPECT_EQ(box->GetAnchor(), 3);
  Tap(kLeft + kWidth - 2);  // beyond the text
  EXPECT_EQ(box->GetCaret(), 6);
  EXPECT_EQ(TakeNotifications(), Codes(2, NOTIFY_CLICKED));
}

TEST_F(EditBoxTest, BackspaceDeletesTheSelection) {
  box->SetText(u"abcdef");
  PenDown(XAfter(1), kMiddleY);
  PenMove(XAfter(4), kMiddleY);
  PenUp(XAfter(4), kMiddleY);
  // The selection is "bcd". Backspace removes it alone and not also the 'a' before it.
  SendChar(framework::CHAR_BACKSPACE);
  EXPECT_EQ(box->GetText(), u"aef");
  EXPECT_EQ(box->GetCaret(), 1);
  EXPECT_EQ(box->GetAnchor(), 1);
}

TEST_F(EditBoxTest, AMoveWithoutTheLeftButtonFlagDoesNotSelect) {
  box->SetText(u"abcdef");
  PenDown(XAfter(1), kMiddleY);
  // The flags argument is 0, so no button is reported as held, although the pen went down before.
  framework::SendWidgetMessage(box, platform::WM_MOUSEMOVE, 0,
                               platform::MakePointParam(XAfter(4), kMiddleY), nullptr);
  // Still at the end, where SetText put it: pressing the pen does not move the caret by itself,
  // and the release below does.
  EXPECT_EQ(box->GetCaret(), 6);
  PenUp(XAfter(1), kMiddleY);
  EXPECT_EQ(box->GetCaret(), 1);
}

TEST_F(EditBoxTest, APasswordShowsAsterisksAndTheMarkerRevealsOneCharacter) {
  auto* password = Place(new EditBox(31, 20, 140, 120, 20, framework::EDIT_PASSWORD, screen));
  password->SetText(u"secret");
  struct Case {
    bool marker;
    int leftMoves;
    std::u16string shown;
  };
  // The marker reveals the character before the caret. At 6 that is the 't'; two moves left put
  // the caret at 4 and show the 'r'; at 0 nothing precedes it, so only asterisks remain.
  const Case cases[] = {
      {false, 0, u"******"}, {true, 0, u"*****t"}, {true, 2, u"***r**"}, {true, 6, u"******"},
  };
  for (const Case& c : cases) {
    password->SetText(u"secret");
    // A code of 0 turns marker mode on and 1 turns it off, the reverse of the marker field.
    SendKey(framework::MSG_SELECT_MODE, c.marker ? 0 : 1);
    // Key-down only, because a key-up would end marker mode before the text is read.
    for (int i = 0; i < c.leftMoves; ++i) SendKey(platform::WM_KEYDOWN, platform::VK_LEFT);
    std::u16string shown;
    password->GetDisplayText(shown);
    EXPECT_EQ(shown, c.shown) << "after " << c.leftMoves << " moves";
  }
  EXPECT_EQ(password->GetText(), u"secret");
  // Key-up and typing end marker mode.
  SendKey(platform::WM_KEYUP, platform::VK_LEFT);
  EXPECT_FALSE(password->IsMarkerMode());
}

TEST_F(EditBoxTest, MessagesTheBoxLeavesToOthers) {
  box->SetDisabled(true);
  std::int32_t handled = 0;
  framework::SendWidgetMessage(box, framework::MSG_CHAR, u'a', 1, &handled);
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(box->GetText(), u"");
  // A disabled box ignores characters but still accepts the focus.
  framework::SendWidgetMessage(box, framework::MSG_FOCUS_IN, 0, 0, &handled);
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(box->HasFocus());
  // Ticks of other timers belong to the form: a box holding the pen must not swallow them.
  box->SetDisabled(false);
  // handled is 1 from the focus message, so the 0 expected next shows that this call changed it.
  framework::SendWidgetMessage(box, framework::MSG_TIMER, 2, 0, &handled);
  EXPECT_EQ(handled, 0);
  framework::SendWidgetMessage(box, framework::MSG_TIMER, framework::kCaretTimer, 0, &handled);
  EXPECT_EQ(handled, 1);
  // A message someone already handled is left alone.
  box->SetDisabled(false);
  // OnMessage is called directly here, with the message marked as handled beforehand.
  handled = 1;
  box->OnMessage(framework::GetApplication(), framework::MSG_CHAR, u'a', 1, &handled);
  EXPECT_EQ(box->GetText(), u"");
}

TEST_F(EditBoxTest, TheCaretBlinksInTheForegroundAndStopsInTheBackground) {
  Tap(kLeft + 5);
  ASSERT_TRUE(box->HasFocus());
  EXPECT_TRUE(box->IsCaretShown());
  // The caret changes phase every 400 ms, starting visible after the tap.
  driver.RunFor(400);
  EXPECT_FALSE(box->IsCaretShown());
  driver.RunFor(400);
  EXPECT_TRUE(box->IsCaretShown());

  platform::ShowWindow(framework::GetMainWindow(), platform::SW_MINIMIZE);
  driver.RunFor(400);
  EXPECT_FALSE(CaretTimerRuns());
  driver.RunFor(1200);
  EXPECT_TRUE(box->IsCaretShown());  // keeps its last phase

  platform::SetForegroundWindow(framework::GetMainWindow());
  // Typing brings the timer back once the window is in the foreground, and a full visible phase
  // follows before the caret hides.
  Type("a");
  EXPECT_TRUE(CaretTimerRuns());
  driver.RunFor(400);
  EXPECT_FALSE(box->IsCaretShown());

  // Focus out stops it and drops the selection.
  framework::SendWidgetMessage(box, framework::MSG_FOCUS_OUT, 0, 0, nullptr);
  EXPECT_FALSE(box->HasFocus());
  EXPECT_FALSE(CaretTimerRuns());
}

TEST_F(EditBoxTest, TheCaretLineFollowsTheBlinkPhase) {
  box->SetText(u"ab");
  Tap(XAfter(2) + 20);  // beyond the text: the caret goes to the end
  ASSERT_EQ(box->GetCaret(), 2);
  const int caretX = kLeft + TextWidth(u"ab");
  // A row below the letters, at y 116, so that a black pixel there comes from the caret line and
  // not from the text.
  const int belowText = kTop + kHeight - 4;
  EXPECT_EQ(driver.Screen().At(caretX, belowText), test_support::Rgb565(kBlack));
  EXPECT_EQ(driver.Screen().At(caretX, kTop + 1), test_support::Rgb565(kWhite));  // top margin
  driver.RunFor(400);
  EXPECT_EQ(driver.Screen().At(caretX, belowText), test_support::Rgb565(kWhite));
}

TEST_F(EditBoxTest, TheBoxDrawsItsTextSelectionAndCaret) {
  box->SetSelectionBackColor(kNavy);
  box->SetText(u"hello world");
  // Selects characters 6 to 11, the word "world", and leaves the caret at XAfter(11), just outside
  // the columns counted below.
  PenDown(XAfter(6), kMiddleY);
  PenMove(XAfter(11), kMiddleY);
  PenUp(XAfter(11), kMiddleY);
  Repaint();
  driver.SaveScreen("edit_box_selection");
  const test_support::Picture picture = driver.Screen();
  // White fill inside, the selection background behind "world".
  EXPECT_EQ(picture.At(kLeft + 1, kTop + 1), test_support::Rgb565(kWhite));
  // Pixels are counted against a low threshold because the exact shapes of the letters depend on
  // the font. Navy is looked for only behind "world" and black only within "hello".
  int navy = 0;
  int black = 0;
  for (int x = XAfter(6); x < XAfter(11); ++x) {
    for (int y = kTop + 4; y < kTop + kHeight - 5; ++y) {
      navy += picture.At(x, y) == test_support::Rgb565(kNavy);
    }
  }
  for (int x = kLeft; x < XAfter(5); ++x) {
    for (int y = kTop; y < kTop + kHeight; ++y) black += picture.At(x, y) == 0;
  }
  EXPECT_GT(navy, 20);
  EXPECT_GT(black, 10);  // "hello" in the text colour
  // Nothing outside the box.
  EXPECT_NE(picture.At(kLeft + kWidth + 1, kMiddleY), test_support::Rgb565(kWhite));
}

}  // namespace
}  // namespace entry_tests
