// The options screen on the real application, headless: each control changes the setting it
// names, BACK stores and saves them for the next run, the stake notice and the online lock,
// and the picture carousel turning, removing and refreshing.
#include "game/options_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/game_table.h"
#include "framework/ui/button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/picture.h"
#include "framework/ui/widget_support.h"
#include "game/app.h"
#include "game/avatar_carousel.h"
#include "game/avatar_store.h"
#include "game/main_menu_screen.h"
#include "game/message_box_dialog.h"
#include "game/settings.h"
#include "graphics/bitmap.h"
#include "platform/resources.h"
#include "tests/game/panel_text.h"
#include "tests/game/running_app.h"

namespace game_tests {
namespace {

using game::AvatarCarousel;
using game::OptionsScreen;

// The settings as the next run reads them.
std::unique_ptr<game::Settings> StoredSettings() {
  // A fresh object that loads from storage knows nothing of the running app's settings, so a value
  // that was set but not saved does not show up here.
  auto stored = std::make_unique<game::Settings>();
  stored->LoadSaveSettings(game::SETTINGS_LOAD);
  return stored;
}

// Runs the options screen from a queue. A test first queues its checks, taps and keys with Then,
// Tap and Press, then calls RunOptions, which opens the screen and lets the queue play out.
// Anything queued after RunOptions would come too late, and the last queued step has to close the
// screen.
class OptionsScreenTest : public RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    // The main menu exists only once the splash is gone, and every helper below goes through it.
    ASSERT_NE(EndSplash(), nullptr);
    driver.RunUntilIdle();
  }

  // The options screen while it runs over the main menu.
  OptionsScreen* Options() const {
    // The cast gives null both when no child is open and when the child is some other form, which
    // Then reports as a failure.
    return dynamic_cast<OptionsScreen*>(app->GetMainMenu()->GetActiveChild());
  }
  // Queues a step to run on the open options screen.
  void Then(std::function<void(OptionsScreen&)> step) {
    // The step is copied into the queue because it runs after Then has returned. The screen is
    // looked up when the step runs, since it does not exist yet while the test is queuing. A
    // failed assertion leaves only this step; the later ones still run.
    driver.WhenIdle([this, step] {
      OptionsScreen* options = Options();
      ASSERT_NE(options, nullptr) << "the options screen is not open";
      step(*options);
    });
  }
  // Opens the options from the main menu; the queued steps run on it, the last should close it.
  void RunOptions() {
    // The menu is already on display, so this tap needs no queuing; the run after it opens the
    // screen and works through the steps.
    TapWidget(*app->GetMainMenu(), game::MainMenuScreen::kOptionsId);
    driver.RunUntilIdle();
    EXPECT_EQ(app->GetMainMenu()->GetActiveChild(), nullptr) << "the options screen stayed open";
  }
  // The widget is found and its place worked out only when the step runs. Each tap is a step of
  // its own, so the next one sees its effect.
  void Tap(std::int32_t id) {
    Then([this, id](OptionsScreen& options) { TapWidget(options, id); });
  }
  // The key does not need the screen itself, but going through Then makes the press fail loudly
  // when the options are not open.
  void Press(SDL_Keycode key) {
    Then([this, key](OptionsScreen&) { driver.PressKey(key); });
  }

  // Taps the middle of a child of the carousel.
  void TapCarousel(const OptionsScreen& options, std::int32_t id) {
    // The id is looked up among the carousel's own children, not in the form. The position is
    // turned into display coordinates because the driver taps the display.
    const framework::Widget* child = options.GetCarousel()->FindChild(id);
    ASSERT_NE(child, nullptr) << id;
    const framework::POINT at = framework::AbsolutePosition(*child);
    driver.Tap(at.x + child->GetWidth() / 2, at.y + child->GetHeight() / 2);
  }
  // The cast is unchecked and the widget is not tested for null, so the id must name a check box
  // that is on the screen.
  static bool Ticked(const OptionsScreen& options, std::int32_t id) {
    return static_cast<const framework::CheckBox*>(options.FindWidget(id))->IsChecked();
  }
  static bool Disabled(const OptionsScreen& options, std::int32_t id) {
    return options.FindWidget(id)->IsDisabled();
  }
  // The store pictures the five slots show, left to right.
  std::vector<Bitmap*> Slots(const OptionsScreen& options) const {
    // The slots are compared by bitmap address, not by pixels: a slot matches only if it shows the
    // store's own bitmap. The picture ids of the slots follow one another from
    // kFirstSlotPictureId.
    std::vector<Bitmap*> shown;
    for (int slot = 0; slot < AvatarCarousel::kSlotCount; ++slot) {
      auto* picture = static_cast<const framework::Picture*>(
          options.GetCarousel()->FindChild(AvatarCarousel::kFirstSlotPictureId + slot));
      shown.push_back(picture->GetBitmap());
    }
    return shown;
  }
  // What the slots must show for these store pictures.
  std::vector<Bitmap*> Pictures(const std::vector<int>& indices) const {
    std::vector<Bitmap*> expected;
    // The middle slot shows the medium size and the others the small one. For {10, 11, 0, 1, 2}
    // that is the medium bitmap of picture 0 between small ones of 10, 11, 1 and 2.
    for (std::size_t slot = 0; slot < indices.size(); ++slot) {
      game::AvatarStore& store = *app->GetAvatarStore();
      expected.push_back(slot == AvatarCarousel::kMiddleSlot ? store.GetMedium(indices[slot])
                                                             : store.GetSmall(indices[slot]));
    }
    return expected;
  }
  // A user picture of one colour added to the store, as the picture screens add theirs.
  void AddUserPicture(Colour colour) {
    game::AvatarStore& store = *app->GetAvatarStore();
    // One picture needs a bitmap in each of the three size lists, so all three are added together
    // to keep the lists in step.
    for (auto [width, height] : {std::pair{68, 50}, std::pair{40, 31}, std::pair{27, 21}}) {
      auto* bitmap = new Bitmap();
      bitmap->Create(width, height, PIXEL_BGR24, ROT_NONE, false);
      // The far corner is the last pixel, not the size: 67 and 49 for the large bitmap of 68 by
      // 50.
      bitmap->FillSolid(0, 0, width - 1, height - 1, RedOf(colour), GreenOf(colour),
                        BlueOf(colour));
      // The three widths differ, so each pass of the loop adds its bitmap to exactly one list.
      if (width == 68) store.AddLarge(bitmap);
      if (width == 40) store.AddMedium(bitmap);
      if (width == 27) store.AddSmall(bitmap);
    }
  }
};

TEST_F(OptionsScreenTest, EveryControlChangesTheSettingItNamesAndBackKeepsItForTheNextRun) {
  game::Settings& settings = app->GetSettings();
  // Stake 1 is fixed limit here, 2 no limit and 3 pot limit. The stake and the picture get known
  // starting values, while the three switches are read as they are and expected to flip, so their
  // defaults do not matter.
  settings.SetStakeType(1);
  settings.SetAvatarIndex(0);
  const bool chat = settings.IsChatOn();
  const bool picture = settings.IsPictureShared();
  const bool voice = settings.IsVoiceShared();

  // Capturing the locals by reference works because RunOptions runs the steps before the test
  // function returns.
  Then([&](OptionsScreen& options) {
    EXPECT_EQ(Ticked(options, OptionsScreen::kChatBoxId), chat);
    EXPECT_EQ(Ticked(options, OptionsScreen::kPictureBoxId), picture);
    EXPECT_EQ(Ticked(options, OptionsScreen::kVoiceBoxId), voice);
    EXPECT_TRUE(Ticked(options, OptionsScreen::kFixedLimitId));
    // The box of the stake in force is disabled, so a second tap cannot leave the game without a
    // stake. The lock moves along when another stake is chosen.
    EXPECT_TRUE(Disabled(options, OptionsScreen::kFixedLimitId));
    // The stake labels and the option captions lie on the light panel.
    EXPECT_GE(WeakestLabelContrastOnPanels(options, driver.Screen(),
                                           {OptionsScreen::kChatTextId,
                                            OptionsScreen::kPictureTextId,
                                            OptionsScreen::kVoiceTextId}),
              4.5);
    driver.SaveScreen("OptionsScreen");
  });
  Tap(OptionsScreen::kChatBoxId);
  // The captions toggle their boxes as the boxes do.
  Tap(OptionsScreen::kPictureTextId);
  Tap(OptionsScreen::kVoiceBoxId);
  Tap(OptionsScreen::kNoLimitId);
  // Each press moves the choice one picture on, from 0 by way of 1 to 2.
  Press(SDLK_RIGHT);
  Press(SDLK_RIGHT);
  Then([&](OptionsScreen& options) {
    EXPECT_EQ(Ticked(options, OptionsScreen::kChatBoxId), !chat);
    EXPECT_EQ(Ticked(options, OptionsScreen::kPictureBoxId), !picture);
    EXPECT_EQ(Ticked(options, OptionsScreen::kVoiceBoxId), !voice);
    // The stake is taken at once, the rest only at BACK.
    EXPECT_EQ(app->GetSettings().GetStakeType(), 2);
    EXPECT_EQ(app->GetSettings().IsChatOn(), chat);
    EXPECT_EQ(app->GetSettings().GetAvatarIndex(), 0);
    EXPECT_TRUE(Disabled(options, OptionsScreen::kNoLimitId));
    EXPECT_FALSE(Disabled(options, OptionsScreen::kFixedLimitId));
    EXPECT_FALSE(Ticked(options, OptionsScreen::kFixedLimitId));
    EXPECT_EQ(options.GetCarousel()->GetSelectedIndex(), 2);
  });
  Tap(OptionsScreen::kBackId);
  RunOptions();

  EXPECT_EQ(settings.IsChatOn(), !chat);
  EXPECT_EQ(settings.IsPictureShared(), !picture);
  EXPECT_EQ(settings.IsVoiceShared(), !voice);
  EXPECT_EQ(settings.GetStakeType(), 2);
  EXPECT_EQ(settings.GetAvatarIndex(), 2);
  // BACK saved them: the next run reads the same, and so does a restarted game.
  const std::unique_ptr<game::Settings> stored = StoredSettings();
  EXPECT_EQ(stored->IsChatOn(), !chat);
  EXPECT_EQ(stored->IsPictureShared(), !picture);
  EXPECT_EQ(stored->IsVoiceShared(), !voice);
  EXPECT_EQ(stored->GetStakeType(), 2);
  EXPECT_EQ(stored->GetAvatarIndex(), 2);
  // The first app has to be closed through the driver before it is replaced and the driver starts
  // the second.
  driver.Quit();
  // Assigning the new app destroys the old one and its settings with it. The settings reference
  // must not be used from here on, which is why the last checks ask app again.
  app = std::make_unique<game::App>([] { return 64u * 1024u * 1024u; });
  ASSERT_TRUE(driver.Start(*app));
  EXPECT_EQ(app->GetSettings().IsChatOn(), !chat);
  EXPECT_EQ(app->GetSettings().GetAvatarIndex(), 2);
  EXPECT_EQ(app->GetSettings().GetStakeType(), 2);
}

TEST_F(OptionsScreenTest, BackWithoutChangesSavesAndShowsNoNotice) {
  // The chips are changed in memory only and no control is touched, so finding them in storage
  // shows that BACK saves even when nothing on the screen has changed. The value is exact in
  // binary and can be compared with equality.
  app->GetSettings().SetChips(1234.5);
  Then([](OptionsScreen& options) { EXPECT_EQ(options.GetActiveChild(), nullptr); });
  Tap(OptionsScreen::kBackId);
  // A notice asked at BACK would go unanswered and keep the screen open, which RunOptions reports.
  RunOptions();
  EXPECT_EQ(StoredSettings()->GetChips(), 1234.5);
}

TEST_F(OptionsScreenTest, AStakeChangedDuringAStandaloneGameIsNoticedAtBack) {
  app->GetSettings().SetStakeType(1);
  TapWidget(*app->GetMainMenu(), game::MainMenuScreen::kStandaloneId);
  driver.RunUntilIdle();
  ASSERT_NE(app->GetTableScreen(), nullptr);
  // The table is left in place behind the menu, so the options open while a standalone game is
  // still under way.
  app->ShowMainMenu();
  driver.RunUntilIdle();

  Tap(OptionsScreen::kPotLimitId);
  // The answer is queued from inside a step, because the form it belongs to exists only then. By
  // that time the tap on BACK is already waiting, so the answer lands behind it and finds the
  // question open.
  Then([this](OptionsScreen& options) { AnswerNextQuestion(options, game::IDOK); });
  Tap(OptionsScreen::kBackId);
  RunOptions();
  // The box is expected to hold no more than the first 99 UTF-16 units of the text; a shorter text
  // is compared whole.
  EXPECT_EQ(question, platform::LoadString(31).substr(0, 99));
  EXPECT_EQ(app->GetSettings().GetStakeType(), 3);
}

TEST_F(OptionsScreenTest, AtAnOnlineTableNoStakeCanBeChosen) {
  // The table plays stake 1 and the settings hold 2. The two differ on purpose, so the ticked box
  // tells which of them the screen shows.
  app->SetTableModel(std::make_unique<engine::GameTable>(8, 1, true));
  app->SetTableScreen(std::make_unique<ProbeTable>());
  app->GetSettings().SetStakeType(2);  // the standalone games' stake, not this table's
  Then([this](OptionsScreen& options) {
    for (std::int32_t id :
         {OptionsScreen::kFixedLimitId, OptionsScreen::kNoLimitId, OptionsScreen::kPotLimitId}) {
      EXPECT_TRUE(Disabled(options, id)) << id;
    }
    // Only the table's stake shows ticked, faded like the others.
    const test_support::Picture screen = driver.Screen();
    // The boxes are compared by the pixel in their middle, as drawn. The two unticked ones must
    // give the same colour and the ticked one another.
    auto middle = [&screen, &options](std::int32_t id) {
      const framework::Widget* box = options.FindWidget(id);
      const framework::POINT at = framework::AbsolutePosition(*box);
      return screen.At(at.x + box->GetWidth() / 2, at.y + box->GetHeight() / 2);
    };
    EXPECT_NE(middle(OptionsScreen::kFixedLimitId), middle(OptionsScreen::kNoLimitId));
    EXPECT_EQ(middle(OptionsScreen::kNoLimitId), middle(OptionsScreen::kPotLimitId));
    driver.SaveScreen("OptionsScreen.Online");
  });
  // The box is disabled, so this tap must do nothing and the stake of 2 in the settings must
  // outlast BACK as well.
  Tap(OptionsScreen::kFixedLimitId);
  Tap(OptionsScreen::kBackId);
  RunOptions();
  EXPECT_EQ(app->GetSettings().GetStakeType(), 2);
}

TEST_F(OptionsScreenTest, TheCarouselTurnsAroundTheChosenPicture) {
  app->GetSettings().SetAvatarIndex(0);
  Then([this](OptionsScreen& options) {
    // The slots run from two before the chosen picture to two after it, and the twelve pictures
    // form a ring: two before 0 is 10, one before is 11.
    EXPECT_EQ(Slots(options), Pictures({10, 11, 0, 1, 2}));
    // The pictures that come with the game cannot be removed.
    EXPECT_TRUE(Disabled(options, OptionsScreen::kRemoveId));
    TapCarousel(options, AvatarCarousel::kRightButtonId);
  });
  Then([this](OptionsScreen& options) {
    EXPECT_EQ(options.GetCarousel()->GetSelectedIndex(), 1);
    // Twelve turns to the left go once round the ring, from 1 over 0 and 11 back to 1. The taps
    // take effect after this step, so the result is checked in the next one.
    for (int i = 0; i < 12; ++i) TapCarousel(options, AvatarCarousel::kLeftButtonId);
  });
  Then([this](OptionsScreen& options) {
    EXPECT_EQ(options.GetCarousel()->GetSelectedIndex(), 1);
    // The picture two places right of the middle comes to the middle in one step.
    TapCarousel(options, AvatarCarousel::kFirstSlotHotSpotId + 4);
  });
  Then([this](OptionsScreen& options) {
    EXPECT_EQ(options.GetCarousel()->GetSelectedIndex(), 3);
    EXPECT_EQ(Slots(options), Pictures({1, 2, 3, 4, 5}));
    // A tap on the middle turns nothing.
    TapCarousel(options, AvatarCarousel::kFirstSlotHotSpotId + 2);
  });
  Then([this](OptionsScreen& options) {
    EXPECT_EQ(options.GetCarousel()->GetSelectedIndex(), 3);
    TapWidget(options, OptionsScreen::kBackId);
  });
  RunOptions();
  EXPECT_EQ(app->GetSettings().GetAvatarIndex(), 3);
}

TEST_F(OptionsScreenTest, AnAddedPictureIsShownAndRemovedAgain) {
  app->GetSettings().SetAvatarIndex(0);
  Then([this](OptionsScreen& options) {
    // The picture is added while the screen is open, and the carousel takes it in on the refresh
    // message. It becomes number 12 of now thirteen and is chosen at once, so its neighbours are
    // 10 and 11 on the left, 0 and 1 on the right.
    AddUserPicture(MakeColour(200, 30, 30));
    framework::SendWidgetMessage(options.GetCarousel(), game::MSG_CAROUSEL_REFRESH, 0, 0, nullptr);
    EXPECT_EQ(Slots(options), Pictures({10, 11, 12, 0, 1}));
    EXPECT_EQ(options.GetCarousel()->GetSelectedIndex(), 12);
    EXPECT_FALSE(Disabled(options, OptionsScreen::kRemoveId));
    driver.SaveScreen("OptionsScreen.UserPicture");
  });
  Tap(OptionsScreen::kRemoveId);
  Then([this](OptionsScreen& options) {
    EXPECT_EQ(app->GetAvatarStore()->GetCount(), 12);
    // Removing the last picture, 12, moves the choice to the one before it and not back to the
    // first. The ring is twelve long again, and since 11 cannot be removed the button locks.
    EXPECT_EQ(options.GetCarousel()->GetSelectedIndex(), 11);
    EXPECT_TRUE(Disabled(options, OptionsScreen::kRemoveId));
    EXPECT_EQ(Slots(options), Pictures({9, 10, 11, 0, 1}));
  });
  Tap(OptionsScreen::kBackId);
  RunOptions();
  EXPECT_EQ(app->GetSettings().GetAvatarIndex(), 11);
}

TEST_F(OptionsScreenTest, AChosenPictureThatIsGoneChoosesTheFirst) {
  // There are only twelve pictures. Taken round the ring, 40 would come out as 4, so a choice of 0
  // shows that an index out of range falls back to the first picture instead of wrapping. BACK
  // then replaces the 40 in the settings.
  app->GetSettings().SetAvatarIndex(40);
  Then([this](OptionsScreen& options) {
    EXPECT_EQ(options.GetCarousel()->GetSelectedIndex(), 0);
    EXPECT_EQ(Slots(options), Pictures({10, 11, 0, 1, 2}));
    TapWidget(options, OptionsScreen::kBackId);
  });
  RunOptions();
  EXPECT_EQ(app->GetSettings().GetAvatarIndex(), 0);
}

}  // namespace
}  // namespace game_tests
