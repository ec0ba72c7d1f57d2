// The help screen on the real application, opened from the main menu and run headless: its
// pages by tab, its line buttons held and tapped, its keys and BACK. Every page is saved as a
// picture at the screen's size.
#include "help/help_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/ui/radio_button.h"
#include "framework/ui/widget_support.h"
#include "graphics/skin_bank.h"
#include "help/help_screen_maker.h"
#include "help/help_view.h"
#include "tests/game/running_app.h"
#include "tests/help/help_document_fixture.h"

namespace help_tests {
namespace {

using game::MainMenuScreen;
using help::HelpScreen;

// Runs the real application for each test and brings it to the main menu. Tests reach the help
// either through WithHelp or, where the exact order of input matters, by queuing pen events
// themselves.
class HelpScreenTest : public game_tests::RunningAppTest {
 protected:
  void SetUp() override {
    // The base sets up the application that the next line registers the screen with, and
    // registration has to come before a tap on Help can open it.
    RunningAppTest::SetUp();
    help::RegisterHelpScreen(*app);
    menu = EndSplash();
    ASSERT_NE(menu, nullptr);
  }

  // Opens the help from the menu, runs the steps on it and leaves it with BACK.
  void WithHelp(std::function<void(HelpScreen&)> steps) {
    // Has to be set before the tap below: the help runs modally, so the steps are carried out from
    // inside that tap once the screen is idle. WithHelp comes back after BACK has closed the
    // screen, which keeps variables the steps captured by reference alive.
    driver.WhenIdle([this, steps] {
      // The cast gives null both when nothing opened and when another screen did.
      auto* screen = dynamic_cast<HelpScreen*>(menu->GetActiveChild());
      ASSERT_NE(screen, nullptr) << "the help screen did not open";
      // A failed ASSERT inside the steps returns from the steps alone, so BACK is still tapped and
      // the modal screen doesn't keep the test waiting.
      steps(*screen);
      TapWidget(*screen, HelpScreen::kBackId);
    });
    TapWidget(*menu, MainMenuScreen::kHelpId);
  }

  framework::Widget* Widget(HelpScreen& screen, std::int32_t id) { return screen.FindWidget(id); }
  bool Disabled(HelpScreen& screen, std::int32_t id) { return Widget(screen, id)->IsDisabled(); }
  // Tabs count from 1 and their ids follow one another, so tab 3 has the id kFirstTabId + 2. The
  // cast is unchecked: n must lie between 1 and kTabCount.
  framework::RadioButton* Tab(HelpScreen& screen, int n) {
    return static_cast<framework::RadioButton*>(Widget(screen, HelpScreen::kFirstTabId + n - 1));
  }
  void TapTab(HelpScreen& screen, int n) { TapWidget(screen, HelpScreen::kFirstTabId + n - 1); }

  // Whether most of the widget's pixels on the display are the skin picture's (the caption
  // covers the rest).
  bool ShowsPicture(const framework::Widget& widget, const char* entry) {
    Bitmap* picture = app->GetUiSkins()->GetSkinBitmap(entry);
    // The display is read at the widget's absolute position, the picture from its own corner, so
    // the picture must be at least as large as the widget.
    const framework::POINT at = framework::AbsolutePosition(widget);
    int same = 0;
    for (int y = 0; y < widget.GetHeight(); ++y) {
      for (int x = 0; x < widget.GetWidth(); ++x) {
        same += driver.CanvasPixel(at.x + x, at.y + y) == picture->GetPixel(x, y);
      }
    }
    // More than 70 percent must match, worked out in whole numbers. A widget of 20 by 10 has 200
    // pixels and needs 141 of them: 1410 is above 1400, while 140 would only equal it.
    return same * 10 > widget.GetWidth() * widget.GetHeight() * 7;
  }

  MainMenuScreen* menu = nullptr;
};

TEST_F(HelpScreenTest, OpensOverTheMenuOnItsFirstPageAndBackReturnsToTheMenu) {
  // Set from inside the steps; if they never ran, their checks could not fail, and this flag is
  // what would show it.
  bool opened = false;
  WithHelp([&](HelpScreen& screen) {
    opened = true;
    EXPECT_TRUE(screen.IsModalRunning());
    const help::HelpView* view = screen.GetView();
    EXPECT_EQ(view->GetPageCount(), 7);
    EXPECT_EQ(view->GetCurrentPage(), 0);
    for (int n = 1; n <= HelpScreen::kTabCount; ++n) EXPECT_EQ(Tab(screen, n)->IsChecked(), n == 1);
    EXPECT_TRUE(Disabled(screen, HelpScreen::kLineUpId));
    EXPECT_EQ(Disabled(screen, HelpScreen::kLineDownId), !view->CanScrollDown());
    // The tab that is checked shows wndHelpButton1, whichever tab it is, and the others show
    // wndHelpButtonPushed, which is the reverse of what the names suggest.
    EXPECT_TRUE(ShowsPicture(*Tab(screen, 1), "wndHelpButton1"));
    EXPECT_TRUE(ShowsPicture(*Tab(screen, 2), "wndHelpButtonPushed"));
  });
  EXPECT_TRUE(opened);
  EXPECT_EQ(menu->GetActiveChild(), nullptr);
  EXPECT_EQ(app->GetCurrentScreen(), menu);
  // The menu works on after it.
  TapWidget(*menu, MainMenuScreen::kStandaloneId);
  EXPECT_EQ(tablesMade, 1);
}

TEST_F(HelpScreenTest, EachTabShowsItsPageFromTheTop) {
  WithHelp([&](HelpScreen& screen) {
    help::HelpView* view = screen.GetView();
    // Goes from the last tab down to the first. The screen opens on page 0, so in this order every
    // tap has to change the page.
    for (int n = HelpScreen::kTabCount; n >= 1; --n) {
      SCOPED_TRACE(n);
      TapTab(screen, n);
      EXPECT_EQ(view->GetCurrentPage(), n - 1);
      EXPECT_EQ(view->GetFirstLine(), 0);
      EXPECT_TRUE(Disabled(screen, HelpScreen::kLineUpId));
      EXPECT_EQ(Disabled(screen, HelpScreen::kLineDownId), !view->CanScrollDown());
      for (int tab = 1; tab <= HelpScreen::kTabCount; ++tab) {
        EXPECT_EQ(Tab(screen, tab)->IsChecked(), tab == n);
        EXPECT_TRUE(ShowsPicture(*Tab(screen, tab), tab == n ? "wndHelpButton1" : "wndHelpButtonPushed"));
      }
      driver.SaveScreen("help_page_" + std::to_string(n));
      // The same page scrolled to its end, so that all of its text is seen.
      while (!Disabled(screen, HelpScreen::kLineDownId)) TapWidget(screen, HelpScreen::kLineDownId);
      driver.RunFor(250);
      driver.SaveScreen("help_page_" + std::to_string(n) + "_end");
    }
  });
}

TEST_F(HelpScreenTest, LineButtonsScrollTappedOrHeldAndTheTabScrollsBackToTheTop) {
  WithHelp([&](HelpScreen& screen) {
    help::HelpView* view = screen.GetView();
    ASSERT_TRUE(view->CanScrollDown()) << "the first page should be longer than the box";
    TapWidget(screen, HelpScreen::kLineDownId);
    driver.RunFor(100);
    EXPECT_EQ(view->GetFirstLine(), 1);
    EXPECT_FALSE(Disabled(screen, HelpScreen::kLineUpId));

    // Held, the button scrolls a line every 200 ms until the page ends.
    const framework::POINT at = framework::AbsolutePosition(*Widget(screen, HelpScreen::kLineDownId));
    driver.PenDown(at.x + 5, at.y + 5);
    driver.RunFor(450);
    // The count was 1 before the press. Holding adds one line at once and one each at 200 and 400
    // ms, so 450 ms make it 4.
    EXPECT_EQ(view->GetFirstLine(), 4);
    // Long enough for about 100 more lines, so the page ends while the pen is still down. The
    // button must then stop and be disabled under the pen.
    driver.RunFor(20000);
    driver.PenUp(at.x + 5, at.y + 5);
    driver.RunFor(250);
    EXPECT_FALSE(view->CanScrollDown());
    EXPECT_TRUE(Disabled(screen, HelpScreen::kLineDownId));
    EXPECT_FALSE(Disabled(screen, HelpScreen::kLineUpId));
    const int bottom = view->GetFirstLine();

    TapWidget(screen, HelpScreen::kLineUpId);
    driver.RunFor(100);
    EXPECT_EQ(view->GetFirstLine(), bottom - 1);
    EXPECT_FALSE(Disabled(screen, HelpScreen::kLineDownId));

    // The tab of the page shown lays it out again from its top.
    TapTab(screen, 1);
    EXPECT_EQ(view->GetFirstLine(), 0);
    EXPECT_EQ(view->GetScrollOffset(), 0);
    EXPECT_TRUE(Disabled(screen, HelpScreen::kLineUpId));
  });
}

TEST_F(HelpScreenTest, KeysLeaveThePageAloneAndInputBeforeItShowsIsDropped) {
  // A tap on the third tab's place that was queued behind the tap on Help.
  const framework::Widget* help = menu->FindWidget(MainMenuScreen::kHelpId);
  const framework::POINT helpAt = framework::AbsolutePosition(*help);
  int tabX = 0;
  int tabY = 0;
  // The tab's place comes from the skin because the help screen, and with it the tab, doesn't
  // exist yet when the events are queued.
  app->GetUiSkins()->GetSkinPosition("wndHelpButton3", tabX, tabY);
  driver.WhenIdle([&] {
    auto* screen = dynamic_cast<HelpScreen*>(menu->GetActiveChild());
    ASSERT_NE(screen, nullptr);
    help::HelpView* view = screen->GetView();
    // Had the queued tap reached the third tab, the page would be 2 here.
    EXPECT_EQ(view->GetCurrentPage(), 0);
    // Scrolls one line down first, so that a key moving the page up would show as well as one
    // moving it down. At the top, an up key would change nothing.
    TapWidget(*screen, HelpScreen::kLineDownId);
    driver.RunFor(250);
    for (SDL_Keycode key : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_ESCAPE,
                            SDLK_F1, SDLK_F2, SDLK_F6, SDLK_F7}) {
      driver.PressKey(key);
    }
    EXPECT_TRUE(screen->IsModalRunning());
    EXPECT_EQ(view->GetCurrentPage(), 0);
    EXPECT_EQ(view->GetFirstLine(), 1);
    TapWidget(*screen, HelpScreen::kBackId);
  });
  // All four events are queued before the application handles the first, so the second tap is
  // already waiting while the help opens. TapWidget isn't used, as the test needs this exact
  // order.
  driver.PenDown(helpAt.x + 20, helpAt.y + 10);
  driver.PenUp(helpAt.x + 20, helpAt.y + 10);
  driver.PenDown(tabX + 5, tabY + 5);
  driver.PenUp(tabX + 5, tabY + 5);
  driver.RunUntilIdle();
  EXPECT_EQ(menu->GetActiveChild(), nullptr);
}

TEST_F(HelpScreenTest, WithoutADocumentTheBoxStaysEmptyAndBackStillWorks) {
  WithHelp([&](HelpScreen& screen) {
    help::HelpView* view = screen.GetView();
    const std::u16string rejected = u"<Help format=\"other\" version=\"2.0\" encoding=\"unicode\">" +
                                    Page(Paragraph(Text(u"never shown"))) + u"</Help>";
    // Loading replaces the pages the screen opened with. The root is refused, so none are left,
    // and the tabs below have nothing to show.
    view->LoadDocument(rejected.data(), static_cast<std::int64_t>(rejected.size()));
    ASSERT_EQ(view->GetPageCount(), 0);
    for (int n : {3, 1, 7}) {
      TapTab(screen, n);
      EXPECT_TRUE(view->GetLayout().BodyLines().empty());
      EXPECT_TRUE(Disabled(screen, HelpScreen::kLineUpId));
      EXPECT_TRUE(Disabled(screen, HelpScreen::kLineDownId));
    }
    driver.SaveScreen("help_empty");
  });
  EXPECT_EQ(menu->GetActiveChild(), nullptr);
}

}  // namespace
}  // namespace help_tests
