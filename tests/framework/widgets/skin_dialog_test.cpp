/*
 * Checks a modal dialog built from skin parts: its one animation, its one label, its buttons and
 * the keys bound to them. A test adds parts to the fixture's `dialog` and then looks them up by
 * layer or id. The two button tests first replace that dialog with one whose parent is `screen`.
 * One of them clicks through the driver while the modal loop runs; the other sends key messages
 * straight to Dispatch and reads the modal result.
 */
#include "framework/ui/skin_dialog.h"

#include <gtest/gtest.h>

#include "framework/app/application.h"
#include "framework/ui/animation.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "tests/framework/widgets/widget_screen_test.h"

namespace widget_tests {
namespace {

using framework::SkinDialog;

class SkinDialogTest : public WidgetScreenTest {
 protected:
  std::size_t WidgetsIn(std::uint32_t layer) const {
    const framework::WidgetLayer* found = dialog->FindLayer(layer);
    return found != nullptr ? found->GetWidgets().size() : 0;
  }
  bool AnimationTimerRuns() const {
    return framework::GetApplication()->HasWidgetTimer(
        framework::WidgetTimerId(SkinDialog::kAnimationId, 1));
  }
  void AddWaitAnimation(std::initializer_list<const char*> frames) {
    dialog->AddSkinAnimation(20, 20, TestSkins(), 150, frames);
  }
  std::unique_ptr<SkinDialog> dialog =
      std::make_unique<SkinDialog>(80, 60, 40, 200, 140, 0, nullptr);
};

TEST_F(SkinDialogTest, ANewAnimationReplacesTheOldOneAndWaitsToBeStarted) {
  AddWaitAnimation({"frame0", "frame1"});
  ASSERT_TRUE(dialog->StartAnimation());
  AddWaitAnimation({"frame2", "frame3", "frame0", "frame1"});
  EXPECT_EQ(WidgetsIn(SkinDialog::kAnimationLayer), 1u);
  auto* animation =
      static_cast<framework::Animation*>(dialog->FindWidget(SkinDialog::kAnimationId));
  EXPECT_EQ(animation->GetFrameCount(), 4u);
  EXPECT_EQ(animation->GetInterval(), 150u);
  // Replacing the animation also has to stop the first one's timer: both use the same id, and the
  // new one must wait for StartAnimation.
  EXPECT_FALSE(AnimationTimerRuns());
  EXPECT_TRUE(dialog->StartAnimation());
  EXPECT_TRUE(AnimationTimerRuns());
  dialog->RemoveAnimation();
  EXPECT_FALSE(AnimationTimerRuns());
  EXPECT_FALSE(dialog->StartAnimation());
}

TEST_F(SkinDialogTest, DeletingTheDialogStopsItsRunningAnimation) {
  AddWaitAnimation({"frame0"});
  dialog->StartAnimation();
  dialog.reset();
  EXPECT_FALSE(AnimationTimerRuns());
  // More than three intervals of 150 pass here, so a timer left behind would have time to fire for
  // the deleted dialog.
  driver.RunFor(500);
}

TEST_F(SkinDialogTest, TheLabelIsMovedAndRewrittenInsteadOfAddedAgain) {
  dialog->SetSkinLabel(10, 10, 100, 20, u"Please wait", kWhite, 0x805);
  dialog->SetSkinLabel(20, 30, 120, 24, u"Connecting", kGold, 0x804);
  EXPECT_EQ(WidgetsIn(SkinDialog::kLabelLayer), 1u);
  auto* label = static_cast<framework::Label*>(dialog->FindWidget(SkinDialog::kLabelId));
  // The corners are inclusive: 20 + 120 - 1 = 139 and 30 + 24 - 1 = 53.
  EXPECT_EQ(*label->GetRect(), (framework::RECT{20, 30, 139, 53}));
  EXPECT_EQ(label->GetText(), u"Connecting");
  // The two -1 arguments leave colour and format alone, so kGold and 0x804 survive the new text.
  dialog->SetLabelText(u"Done", -1, -1);
  EXPECT_EQ(label->GetText(), u"Done");
  EXPECT_EQ(label->GetTextColor(), kGold);
  EXPECT_EQ(label->GetFormat(), 0x804u);
}

TEST_F(SkinDialogTest, AClickedSkinButtonEndsTheDialogWithItsId) {
  dialog = std::make_unique<SkinDialog>(80, 60, 40, 200, 140, 0, screen);
  dialog->AddSkinImage(0, 0, TestSkins(), "gridBack");
  dialog->AddSkinButton(77, 100, 100, TestSkins(), "btnNormal", "btnPushed", 0);
  // The click is queued first because DoModalTimeout returns only once the dialog has ended. The
  // pen lands 10 pixels inside the button: 60 + 100 + 10 = 170 and 40 + 100 + 10 = 150.
  driver.WhenIdle([this] {
    driver.PenDown(170, 150);
    driver.PenUp(170, 150);
  });
  EXPECT_EQ(dialog->DoModalTimeout(-1), 77);
}

TEST_F(SkinDialogTest, ABoundKeyPressesAndClicksItsButton) {
  dialog = std::make_unique<SkinDialog>(80, 60, 40, 200, 140, 0, screen);
  dialog->AddSkinButton(78, 100, 100, TestSkins(), "btnNormal", "btnPushed", platform::VK_F1);
  dialog->AddSkinButton(79, 10, 100, TestSkins(), "btnNormal", "btnPushed", platform::VK_F1);
  EXPECT_EQ(dialog->FindWidget(79), nullptr);  // the key was taken

  std::int32_t handled = 0;
  dialog->Dispatch(framework::GetApplication(), platform::WM_KEYDOWN, platform::VK_F2, 0, &handled);
  EXPECT_EQ(handled, 0);
  dialog->Dispatch(framework::GetApplication(), platform::WM_KEYDOWN, platform::VK_F1, 0, &handled);
  EXPECT_EQ(handled, 1);
  auto* button = static_cast<framework::Button*>(dialog->FindWidget(78));
  EXPECT_TRUE(button->IsPressed());
  // Releasing the key lifts the button and leaves its id as the modal result.
  dialog->Dispatch(framework::GetApplication(), platform::WM_KEYUP, platform::VK_F1, 0, &handled);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(dialog->GetModalResult(), 78);
}

}  // namespace
}  // namespace widget_tests
