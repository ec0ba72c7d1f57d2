// A small table-side screen made of the toolkit's widgets, driven by taps and keys the way a
// user would, with its picture checked.
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture_grid.h"
#include "framework/ui/slider.h"
#include "framework/ui/text_list_view.h"
#include "platform/format.h"
#include "tests/framework/widgets/widget_screen_test.h"
#include "tests/support/form_app.h"
#include "tests/support/headless_driver.h"

namespace widget_tests {
namespace {

using test_support::Rgb565;

constexpr std::uint32_t kFelt = 0x2C6818;
constexpr std::int32_t kDeal = 1;
constexpr std::int32_t kFold = 2;
constexpr std::int32_t kAmount = 3;
constexpr std::int32_t kAmountLabel = 4;
constexpr std::int32_t kCards = 5;
constexpr std::int32_t kHistory = 6;

// Input reaches the widgets, and their reports come back through OnMessage to OnNotify. That adds
// a history row or rewrites the amount label and posts a paint, which redraws the whole form.
class DemoScreen : public framework::Form {
 public:
  DemoScreen() : Form(100, 0, 0, 320, 240, nullptr) {
    SkinBank& skins = TestSkins();
    // Only the first entry spells out the tuple; the second is converted to the same type.
    for (const auto& [id, x, caption] : {std::tuple{kDeal, 10, u"Deal"}, {kFold, 60, u"Fold"}}) {
      auto* button = new framework::Button(id, x, 200, 40, 20, this);
      button->SetNormalImage(skins.GetSkinBitmap("btnNormal"));
      button->SetPressedImage(skins.GetSkinBitmap("btnPushed"));
      button->SetText(caption);
      button->SetTextColor(kWhite);
      AddWidget(20, button);
    }
    amount = new framework::Slider(kAmount, 110, 204, 120, 16, this);
    amount->SetImages(skins.GetSkinBitmap("track"), skins.GetSkinBitmap("thumb"));
    amount->SetPressedImages(skins.GetSkinBitmap("track"), skins.GetSkinBitmap("thumb"));
    amount->SetMax(100);
    amount->SetStep(10);
    AddWidget(20, amount);
    amountLabel = new framework::Label(kAmountLabel, 236, 200, 76, 20, this);
    amountLabel->SetTextColor(kWhite);
    AddWidget(20, amountLabel);
    // ShowAmount uses both the slider and the label, so it cannot be called before both exist.
    ShowAmount();

    cards =
        new framework::PictureGrid(kCards, 10, 10, 148, 90, framework::SELECT_SINGLE, 16, 16, this);
    cards->SetBackground(skins, "gridBack");
    // Ten cards share four frames, so the picture does not identify a card. The value i does, and
    // the test reads it back.
    for (int i = 0; i < 10; ++i) {
      const std::string frame = "frame" + std::to_string(i % 4);
      cards->AddPicture(platform::Format(u"card%d", i), u"", skins.GetSkinBitmap(frame), i, -1);
    }
    AddWidget(10, cards);

    history = new framework::TextListView(kHistory, 170, 10, 140, 180, framework::SELECT_NONE, 14,
                                          &skins, this);
    history->AddSmiley(u":)", "smile");
    AddWidget(10, history);
  }

  // Paints, reports and keys are marked as handled; for other messages `handled` stays as it came.
  framework::LRESULT OnMessage(framework::Application*, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override {
    if (message == platform::WM_PAINT) {
      Canvas* canvas = framework::GetAppCanvas();
      canvas->BeginUpdate(nullptr, nullptr);
      // The backgrounds go first, since they would cover the widgets if filled after Draw. The
      // sizes passed are one less than the pixel count: 170 + 139 = 309 is the last column of the
      // 140-pixel list.
      canvas->FillRect(0, 0, 319, 239, kFelt, kFelt, 100);
      canvas->FillRect(170, 10, 139, 179, kWhite, kBlack, 100);
      Draw(canvas);
      canvas->EndUpdate(nullptr);
      *handled = 1;
    } else if (message == framework::MSG_NOTIFY) {
      // The low 16 bits of wParam carry the widget's id and the high 16 bits the code.
      OnNotify(static_cast<std::int32_t>(wParam & 0xFFFF),
               static_cast<std::uint16_t>(wParam >> 16));
      *handled = 1;
    } else if (platform::IsKeyMessage(message)) {
      // Screens hand keys on themselves: arrows move the amount, Return deals.
      if (wParam == platform::VK_LEFT || wParam == platform::VK_RIGHT) {
        // The message is passed on unchanged because the slider steps on the press but reports on
        // the release, and that report is what updates the label.
        framework::SendWidgetMessage(amount, message, wParam, lParam, nullptr);
      } else if (wParam == platform::VK_RETURN) {
        framework::SendWidgetMessage(FindWidget(kDeal), message, wParam, lParam, nullptr);
      }
      *handled = 1;
    }
    return 0;
  }

  // A button counts only when clicked, while any report from the slider refreshes the label. The
  // row takes the slider's value at the moment of the click, and its ":)" turns into a picture in
  // the list.
  void OnNotify(std::int32_t id, std::uint16_t code) {
    if (code == framework::NOTIFY_CLICKED && (id == kDeal || id == kFold)) {
      const char16_t* what = id == kDeal ? u"Deal" : u"Fold";
      history->AddLine(platform::Format(u"%s $%d :)", what, amount->GetValue()), kBlack, id);
      framework::PostAppMessage(platform::WM_PAINT, 0, 0);
    } else if (id == kAmount) {
      ShowAmount();
    }
  }

  // The paint is posted and not done here, so the new text appears once that message is handled.
  void ShowAmount() {
    amountLabel->SetText(platform::Format(u"$%d", amount->GetValue()));
    framework::PostAppMessage(platform::WM_PAINT, 0, 0);
  }

  framework::Slider* amount = nullptr;
  framework::Label* amountLabel = nullptr;
  framework::PictureGrid* cards = nullptr;
  framework::TextListView* history = nullptr;
};

class WidgetDemo : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(driver.Start(app)); }
  // Runs after a failed check as well, so the final screen is saved under the test's name either
  // way.
  void TearDown() override {
    const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::printf("screen saved as %s\n", driver.SaveScreen(name).c_str());
  }
  // The row must exist, as its key is dereferenced. Text beyond 79 characters would be cut.
  std::u16string Row(int index) const {
    char16_t text[80] = {};
    screen->history->GetLineText(*screen->history->GetKeyAt(index), text, 80);
    return text;
  }
  // All four bounds are inclusive. The screen is fetched once for the whole count, and the colour
  // is converted to the 16-bit form that its pixels have.
  int CountIn(int left, int top, int right, int bottom, std::uint32_t colour) const {
    const test_support::Picture picture = driver.Screen();
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) count += picture.At(x, y) == Rgb565(colour) ? 1 : 0;
    }
    return count;
  }

  // Null until the app calls the lambda below to make its form. Being declared last, the driver is
  // destroyed before the app it was started with.
  DemoScreen* screen = nullptr;
  test_support::FormApp app{[this] { return screen = new DemoScreen; }};
  test_support::HeadlessDriver driver;
};

TEST_F(WidgetDemo, TapsAndKeysDriveButtonsSliderGridAndList) {
  // The amount: a drag to the middle of the track, then two steps right by key.
  driver.Drag(115, 212, 170, 212, 5);
  driver.RunUntilIdle();
  // The track is 120 - 10 = 110 pixels long and the pen moved 55 of them, which is half of 100.
  EXPECT_EQ(screen->amount->GetValue(), 50);
  driver.PressKey(SDLK_RIGHT);
  driver.PressKey(SDLK_RIGHT);
  EXPECT_EQ(screen->amount->GetValue(), 70);

  // A card picked by tap.
  driver.Tap(52, 40);
  ASSERT_NE(screen->cards->GetSelectedKey(), nullptr);
  EXPECT_EQ(screen->cards->GetItemValue(*screen->cards->GetSelectedKey()), 1);

  // Deal by tap, fold by tap, deal again by Return.
  driver.Tap(30, 210);
  driver.Tap(80, 210);
  // Return goes through OnMessage to the Deal button, so it must add the same row as a tap.
  driver.PressKey(SDLK_RETURN);
  ASSERT_EQ(screen->history->GetItemCount(), 3);
  EXPECT_EQ(Row(0), u"Deal $70 :)");
  EXPECT_EQ(Row(1), u"Fold $70 :)");
  EXPECT_EQ(Row(2), u"Deal $70 :)");

  const test_support::Picture picture = driver.Screen();
  EXPECT_EQ(picture.At(2, 2), Rgb565(kFelt));
  EXPECT_EQ(picture.At(12, 12), Rgb565(kNavy));   // the grid's background
  EXPECT_EQ(picture.At(20, 200), Rgb565(kNavy));  // the buttons are up again
  // The thumb of 70 sits at 110 + 70 * 110 / 100 = 187.
  EXPECT_EQ(picture.At(190, 212), Rgb565(kWhite));
  EXPECT_EQ(picture.At(120, 212), Rgb565(kGrey));
  // Three smileys in the list, white captions on the buttons, the amount in white.
  EXPECT_EQ(CountIn(170, 10, 309, 189, kGold), 3 * 64);
  // The number of white pixels depends on the font's shapes, so these checks ask only for more
  // than a few.
  EXPECT_GT(CountIn(10, 200, 49, 219, kWhite), 10);
  EXPECT_GT(CountIn(236, 200, 311, 219, kWhite), 10);
}

}  // namespace
}  // namespace widget_tests
