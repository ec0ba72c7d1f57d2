/*
 * Runs message boxes and checks their buttons, keys, progress animation, nesting and drawn text.
 * DoModalTimeout(-1) does not return until its box ends, so each test that runs a box first queues
 * a callback with WhenIdle or starts a timer, which acts from inside the box's loop. That action
 * taps a button or calls EndModal, and its code comes back as the result. Pixels and flags that
 * exist only while the box is up are copied out in the callback and often checked after the loop.
 */
#include "game/message_box_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/application.h"
#include "framework/ui/animation.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "game/sound_effect_ids.h"
#include "graphics/bitmap_font.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "tests/game/panel_text.h"
#include "tests/game/shell_test_app.h"

namespace game_tests {
namespace {

using game::MessageBoxDialog;

// The box's top left corner on the screen. Widget positions are relative to the box, so taps and
// pixel reads add these two; moving the box means changing them.
constexpr int kBoxX = 45;
constexpr int kBoxY = 71;

// Boxes are made with the test app's screen as parent, which also records the calls that get
// through to it.
class MessageBoxTest : public ShellScreenTest {
 protected:
  std::unique_ptr<MessageBoxDialog> MakeBox(std::int32_t buttonSet) {
    auto box = std::make_unique<MessageBoxDialog>(7, buttonSet, app.screen);
    box->SetText(u"Leave the table?");
    return box;
  }
  // Taps the middle of a button of the running box.
  void TapButton(const MessageBoxDialog& box, std::int32_t code) {
    // The rectangle is relative to the box: edges at 25 and 115 have their middle at 70, which is
    // 45 + 70 = 115 on the screen.
    const framework::Widget* button = box.FindWidget(code);
    ASSERT_NE(button, nullptr);
    const framework::RECT* rect = button->GetRect();
    const int x = kBoxX + (rect->left + rect->right) / 2;
    const int y = kBoxY + (rect->top + rect->bottom) / 2;
    driver.Tap(x, y);
  }
};

// The two lists run in parallel: captions[i] belongs to buttons[i], so they must have the same
// length.
struct ButtonSetCase {
  std::int32_t buttonSet;
  std::vector<std::pair<std::int32_t, std::int32_t>> buttons;  // code, x
  std::vector<std::u16string> captions;
};

TEST_F(MessageBoxTest, EachButtonSetShowsItsButtonsAndEndsWithTheTappedOne) {
  const ButtonSetCase cases[] = {
      {game::kButtonsYesNo, {{game::IDYES, 25}, {game::IDNO, 115}}, {u"YES", u"NO"}},
      {game::kButtonsOkCancel, {{game::IDOK, 25}, {game::IDCANCEL, 115}}, {u"OK", u"CANCEL"}},
      {game::kButtonsRetryCancel,
       {{game::IDRETRY, 25}, {game::IDCANCEL, 115}},
       {u"RETRY", u"CANCEL"}},
      {game::kButtonsOk, {{game::IDOK, 70}}, {u"OK"}},
      {game::kButtonsCancel, {{game::IDCANCEL, 70}}, {u"CANCEL"}},
  };
  for (const ButtonSetCase& c : cases) {
    // A run ends with one button, so each button gets a fresh box: eight runs for the five sets.
    for (std::size_t pick = 0; pick < c.buttons.size(); ++pick) {
      SCOPED_TRACE(testing::Message() << "set " << c.buttonSet << " button " << pick);
      auto box = MakeBox(c.buttonSet);
      // Cleared after the box is made, so the first effect recorded belongs to this run and not to
      // the one before.
      app.effects.clear();
      driver.WhenIdle([&] {
        const framework::WidgetLayer* layer = box->FindLayer(MessageBoxDialog::kButtonLayer);
        ASSERT_NE(layer, nullptr);
        // The lookups below would not notice a button that is not in the list; the size does.
        EXPECT_EQ(layer->GetWidgets().size(), c.buttons.size());
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
          auto* button = dynamic_cast<framework::Button*>(box->FindWidget(c.buttons[i].first));
          ASSERT_NE(button, nullptr);
          EXPECT_EQ(*button->GetRect(),
                    framework::BoxRect(c.buttons[i].second, MessageBoxDialog::kButtonY, 90, 12));
          EXPECT_EQ(button->GetText(), c.captions[i]);
        }
        TapButton(*box, c.buttons[pick].first);
      });
      // The callback runs inside this call, so the locals it captures by reference are still
      // alive.
      EXPECT_EQ(box->DoModalTimeout(-1), c.buttons[pick].first);
      ASSERT_FALSE(app.effects.empty());
      EXPECT_EQ(app.effects.front(), game::SFX_POPUP);
      EXPECT_EQ(app.effects.back(), game::SFX_CLICK);
    }
  }
}

TEST_F(MessageBoxTest, NoHardwareKeyPressesAButton) {
  auto box = MakeBox(game::kButtonsOkCancel);
  bool stillRunning = false;
  driver.WhenIdle([&] {
    for (const SDL_Keycode key : {SDLK_RETURN, SDLK_ESCAPE, SDLK_F1, SDLK_F2, SDLK_LEFT, SDLK_DOWN})
      driver.PressKey(key);
    // Read before the tap, because the result alone would not show a key that had already ended
    // the box with IDCANCEL.
    stillRunning = box->IsModalRunning();
    TapButton(*box, game::IDCANCEL);
  });
  EXPECT_EQ(box->DoModalTimeout(-1), game::IDCANCEL);
  EXPECT_TRUE(stillRunning);
  EXPECT_TRUE(app.screen->calls.empty());  // nothing fell through to the screen
}

TEST_F(MessageBoxTest, TheMinimiseKeysMinimiseOnPressAndLeaveTheResultAlone) {
  for (const std::uint32_t key : {platform::VK_F3, platform::VK_F4, platform::VK_F18}) {
    SCOPED_TRACE(key);
    MessageBoxDialog box(7, game::kButtonsOk, app.screen);
    std::int32_t handled = 0;
    // The box is not run here; messages are handed to it directly. The release goes first, to show
    // that it neither counts as handled nor minimises.
    box.Dispatch(App(), platform::WM_KEYUP, key, 0, &handled);
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(app.IsSuspended());
    box.Dispatch(App(), platform::WM_KEYDOWN, key, 0, &handled);
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(app.IsSuspended());
    EXPECT_EQ(box.GetModalResult(), 0);
    // Undone so that the next key starts from a program that is not suspended, as the check after
    // the release expects.
    app.SuspendResume(false);
  }
}

TEST_F(MessageBoxTest, AWaitBoxEndsWithTheCodeAHandlerGivesIt) {
  auto box = MakeBox(game::kButtonsCancel);
  box->ShowRedProgress();
  // The fields are left, top, width and height. The red progress needs room above the text, so the
  // text starts at 27 instead of 12 and is 43 high instead of 59.
  EXPECT_EQ(box->GetTextBox(), (game::TextBox{11, 27, 209, 43}));
  bool animating = false;
  driver.WhenIdle([&] {
    // The timer is looked up while the box runs, since the animation is only expected to move
    // during that time.
    animating = framework::GetApplication()->HasWidgetTimer(
        framework::WidgetTimerId(MessageBoxDialog::kAnimationId, 1));
    // 101 belongs to no button of this box; EndModal passes on whatever code it is given.
    box->EndModal(101);  // as the table's connection handler does
  });
  EXPECT_EQ(box->DoModalTimeout(-1), 101);
  EXPECT_TRUE(animating);
}

// A network reply that comes after a while, in virtual time.
class LateReply : public game::ScreenBase {
 public:
  explicit LateReply(MessageBoxDialog* box) : ScreenBase(40, 0, 0, 1, 1, nullptr), box_(box) {}
  // Every timer message is taken as the reply, without a look at its id, which works because the
  // test starts just one timer on this object.
  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override {
    if (message == framework::MSG_TIMER) {
      // Stopped first, so that the reply is given only once.
      framework::StopWidgetTimer(this, 1);
      box_->StopProgress();
      box_->EndModal(1);
      *handled = 1;
      return 0;
    }
    return OnScreenEvent(app, message, wParam, lParam, handled);
  }

 private:
  // Not owned. The box has to outlive this object, which holds in the test because it is declared
  // first and so destroyed last.
  MessageBoxDialog* box_;
};

TEST_F(MessageBoxTest, AWaitBoxAnimatesUntilALateReplyEndsIt) {
  auto box = MakeBox(game::kButtonsNone);
  box->ShowGreenProgress();
  LateReply reply(box.get());
  // Started before the box runs, so the timer must be served by the box's own loop although its
  // target is not part of the box.
  framework::StartWidgetTimer(&reply, 1, 3000);
  const std::uint32_t start = platform::GetTickCount();
  EXPECT_EQ(box->DoModalTimeout(-1), 1);
  // At least 3000, not exactly, because the loop may take a little longer to see the timer and
  // end.
  EXPECT_GE(platform::GetTickCount() - start, 3000u);
  EXPECT_EQ(box->FindLayer(MessageBoxDialog::kButtonLayer), nullptr);
  EXPECT_EQ(box->GetTextBox(), (game::TextBox{11, 12, 209, 59}));
  auto* animation =
      dynamic_cast<framework::Animation*>(box->FindWidget(MessageBoxDialog::kAnimationId));
  ASSERT_NE(animation, nullptr);
  // StopProgress halts the animation but leaves its widget in the box, so it can still be found
  // here.
  EXPECT_FALSE(animation->IsRunning());
}

TEST_F(MessageBoxTest, NestedBoxesUnwindWhenTheProgramQuits) {
  auto outer = MakeBox(game::kButtonsOkCancel);
  std::int32_t innerResult = -1;
  // The two callbacks run in the order they were queued. This one opens the inner box and stays in
  // its loop; the next one runs inside that loop and destroys the window. The inner box then
  // returns 0, and after it the outer one.
  driver.WhenIdle([&] {
    MessageBoxDialog inner(21, game::kButtonsYesNo, outer.get());
    inner.SetText(u"Really?");
    innerResult = inner.DoModalTimeout(-1);
  });
  driver.WhenIdle([&] { platform::DestroyWindow(framework::GetMainWindow()); });
  EXPECT_EQ(outer->DoModalTimeout(-1), 0);
  EXPECT_EQ(innerResult, 0);
  EXPECT_FALSE(outer->IsModalRunning());
}

TEST_F(MessageBoxTest, ShownTwiceItKeepsOneButtonPerCode) {
  auto box = MakeBox(game::kButtonsYesNo);
  for (int run = 0; run < 2; ++run) {
    driver.WhenIdle([&] { box->EndModal(game::IDNO); });
    box->DoModalTimeout(-1);
  }
  // Buttons added again on the second run would make four.
  EXPECT_EQ(box->FindLayer(MessageBoxDialog::kButtonLayer)->GetWidgets().size(), 2u);
}

// The buttons are plates of their own, not words on the panel, and show when they are held.
TEST_F(MessageBoxTest, ItsButtonsStandOutFromThePanelAndShowTheirPress) {
  auto box = MakeBox(game::kButtonsOk);
  // 45 + 70 + 8 = 123 is eight pixels inside the left edge of the button, away from the centred
  // caption, and edgeY is the middle of its 12 rows. The panel is read on the same row, left of
  // the button.
  const int edgeX = kBoxX + 70 + 8;
  const int edgeY = kBoxY + MessageBoxDialog::kButtonY + 6;
  std::uint16_t panel = 0, normal = 0, held = 0;
  driver.WhenIdle([&] {
    // Lets the box paint itself before the first pixels are read.
    driver.RunUntilIdle();
    panel = driver.Screen().At(kBoxX + 10, edgeY);
    normal = driver.Screen().At(edgeX, edgeY);
    driver.PenDown(edgeX, edgeY);
    driver.RunUntilIdle();
    held = driver.Screen().At(edgeX, edgeY);
    driver.PenUp(0, 0);  // let go outside: no click
    driver.RunUntilIdle();
    // The lone OK button cannot give IDCANCEL, so this result comes from here and not from a
    // click.
    box->EndModal(game::IDCANCEL);
  });
  EXPECT_EQ(box->DoModalTimeout(-1), game::IDCANCEL);
  EXPECT_NE(normal, panel);
  EXPECT_NE(held, normal);
}

TEST_F(MessageBoxTest, TheBoxIsDrawnOverTheScreen) {
  auto box = MakeBox(game::kButtonsOkCancel);
  box->SetText(u"Starting a new game will end the current game.");
  box->SetPicture("wndConnectionProgressRed1");
  test_support::Picture picture;
  driver.WhenIdle([&] {
    driver.RunUntilIdle();
    picture = driver.Screen();
    EXPECT_GE(WeakestLabelContrastOnPanels(*box, picture), 4.5);
    driver.SaveScreen("message_box");
    box->EndModal(game::IDOK);
  });
  box->DoModalTimeout(-1);
  auto* label = dynamic_cast<framework::Label*>(box->FindWidget(framework::SkinDialog::kLabelId));
  ASSERT_NE(label, nullptr);
  // One line, in the middle of the text box.
  const framework::RECT& text = label->GetTextRect();
  // The same text in the label means that no line break was put in, so it fits on one line.
  EXPECT_EQ(label->GetText(), box->GetText());
  EXPECT_EQ(text.left, 11);
  EXPECT_EQ(text.right, 220);
  // The area starts at 12 and is 59 high, so its middle is 12 + 29 = 41.
  EXPECT_NEAR((text.top + text.bottom) / 2, 12 + 59 / 2, 1);
  // Checked before At is used, so the reads below fall inside a full picture.
  ASSERT_EQ(picture.pixels.size(), 320u * 240u);
  // The box's panel differs from the washed screen around it.
  EXPECT_NE(picture.At(kBoxX + 5, kBoxY + 5), picture.At(kBoxX - 5, kBoxY - 5));
}

// The rows of the box's text area that show ink, as runs of first and last row.
std::vector<std::pair<int, int>> InkBands(const test_support::Picture& with,
                                          const test_support::Picture& without) {
  // Both pictures must show the same box at the same place; a pixel that differs is then ink of
  // the text.
  std::vector<std::pair<int, int>> bands;
  for (int y = kBoxY + 12; y < kBoxY + 12 + 59; ++y) {
    bool ink = false;
    for (int x = kBoxX + 11; x < kBoxX + 11 + 209 && !ink; ++x)
      ink = with.At(x, y) != without.At(x, y);
    if (!ink) continue;
    // Ink on the row right after the last band extends it, and a gap starts a new one: rows 90,
    // 91, 92 and 100 give {90, 92} and {100, 100}.
    if (!bands.empty() && bands.back().second == y - 1) {
      bands.back().second = y;
    } else {
      bands.push_back({y, y});
    }
  }
  return bands;
}

// Texts too long for one line read as a paragraph: two lines of like width close together in
// the middle of the box, not a full line and one word far below it.
TEST_F(MessageBoxTest, TwoLineTextsReadAsAParagraph) {
  const std::u16string texts[] = {
      u"A  game  is  in  progress.  Are  you  sure  you  want  to  exit?",
      u"Your  new  chips  will  be  available  after  current  game.",
      u"You  have  maximum  amount  of  chips  allowed  to  cash.",
  };
  // What is left of a box after it is gone. The font is measured with later, so it must be one
  // that outlives the label.
  struct Shown {
    test_support::Picture picture;
    std::u16string laidOut;  // the label's text
    const BitmapFont* font = nullptr;
  };
  // The picture is taken while the box is up. The label is read after the run but before the box
  // is destroyed on return.
  auto show = [&](std::u16string_view text) {
    auto box = MakeBox(game::kButtonsOk);
    box->SetText(text);
    Shown shown;
    driver.WhenIdle([&] {
      driver.RunUntilIdle();
      shown.picture = driver.Screen();
      if (!text.empty()) driver.SaveScreen("message_box_two_lines");
      box->EndModal(game::IDOK);
    });
    box->DoModalTimeout(-1);
    if (auto* label =
            dynamic_cast<framework::Label*>(box->FindWidget(framework::SkinDialog::kLabelId))) {
      shown.laidOut = label->GetText();
      shown.font = label->GetBitmapFont();
    }
    return shown;
  };
  // The same box with no text is the background that InkBands compares against.
  const test_support::Picture blank = show(u"").picture;
  for (const std::u16string& text : texts) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    const Shown shown = show(text);
    ASSERT_NE(shown.font, nullptr);
    const std::size_t feed = shown.laidOut.find(u'\n');
    ASSERT_NE(feed, std::u16string::npos);
    EXPECT_EQ(shown.laidOut.find(u'\n', feed + 1), std::u16string::npos);
    const std::u16string first = shown.laidOut.substr(0, feed);
    const std::u16string second = shown.laidOut.substr(feed + 1);
    // Every word and its doubled blanks are kept, the break's blanks aside.
    EXPECT_EQ(first + u"  " + second, text);
    int firstWidth = 0;
    int secondWidth = 0;
    shown.font->MeasureText(first, firstWidth);
    shown.font->MeasureText(second, secondWidth);
    // The narrower line must be wider than two thirds of the other: 120 against 170 passes (360 >
    // 340), 100 against 170 does not (300 < 340).
    EXPECT_GT(std::min(firstWidth, secondWidth) * 3, std::max(firstWidth, secondWidth) * 2);

    const std::vector<std::pair<int, int>> bands = InkBands(shown.picture, blank);
    // Two bands also mean at least one clear row between the lines, so they do not touch.
    ASSERT_EQ(bands.size(), 2u);
    const int glyphHeight = shown.font->GetBitmap()->GetLogicalHeight();
    // Counts the blank rows between the lines: one ending at 105 and the next starting at 112
    // leave 6. More than a glyph's height would look like two separate texts.
    EXPECT_LE(bands[1].first - bands[0].second - 1, glyphHeight);
    // Measured over both lines together: the middle is due at 71 + 12 + 29 = 112, give or take two
    // rows.
    EXPECT_NEAR((bands[0].first + bands[1].second) / 2, kBoxY + 12 + 59 / 2, 2);
  }
}

}  // namespace
}  // namespace game_tests
