/*
 * Turns a ring of stored player pictures through five fixed slots. The scroll buttons, their hot
 * spots and the arrow keys meet in OnScroll, taps on a slot in OnSlotTapped, and both go through
 * TurnBy to TurnTo, which moves the indexes, swaps the bitmaps and tells the listener. firstIndex_
 * stays two before selectedIndex_, modulo count_, and count_ is a copy of the store's count that
 * must be read again after the store changes. Set the frame before the scroll buttons, and the
 * slot positions before anything else that shows pictures.
 */
#include "game/avatar_carousel.h"

#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/hot_spot.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "framework/ui/skin_picture.h"
#include "framework/ui/widget_support.h"
#include "game/avatar_store.h"
#include "game/game_shell.h"
#include "game/sound_effect_ids.h"
#include "graphics/skin_bank.h"
#include "platform/window_messages.h"

namespace game {
namespace {

constexpr std::uint32_t kFrameLayer = 1;
constexpr std::uint32_t kPictureLayer = 2;
constexpr std::uint32_t kScrollHotSpotLayer = 2;
constexpr std::uint32_t kScrollButtonLayer = 3;
constexpr std::uint32_t kSlotHotSpotLayer = 3;

// The side slots crop the small picture, the middle one the medium picture, to hide the
// edge that the scaling leaves out.
constexpr std::int32_t kSideWidth = 26;
constexpr std::int32_t kSideHeight = 20;
constexpr std::int32_t kMiddleWidth = 37;
constexpr std::int32_t kMiddleHeight = 28;

// The second modulo brings negative indexes back into range: -1 with 20 pictures becomes 19. An
// empty store gives 0 instead of dividing by zero.
int Wrap(int index, int count) { return count > 0 ? ((index % count) + count) % count : 0; }

}  // namespace

AvatarCarousel::AvatarCarousel(std::int32_t id, const framework::RECT& rect,
                               framework::UiObject* parent, AvatarStore& store, int selectedIndex,
                               AvatarChoiceListener* listener)
    : Container(id, rect, nullptr, parent), store_(store), listener_(listener) {
  count_ = store_.GetCount();
  // A stored choice can outlive its picture (the storage file went).
  selectedIndex_ = selectedIndex >= 0 && selectedIndex < count_ ? selectedIndex : 0;
  // With 20 pictures and picture 0 chosen, the row starts at -2, wrapped to 18, so the slots show
  // 18, 19, 0, 1 and 2.
  firstIndex_ = Wrap(selectedIndex_ - kMiddleSlot, count_);
}

AvatarCarousel::~AvatarCarousel() = default;

void AvatarCarousel::SetFrame(SkinBank& bank, const std::string& entry) {
  const framework::SkinPicture frame = framework::LoadSkinPicture(bank, entry);
  frame_ = new framework::Picture(kFrameId, 0, 0, frame.width, frame.height, frame.bitmap, this);
  frame_->SetColorKey(frame.colorKey);
  AddChild(kFrameLayer, frame_);
}

void AvatarCarousel::AddScrollButton(SkinBank& bank, const std::string& hotSpotEntry,
                                     const std::string& normalEntry,
                                     const std::string& pressedEntry, bool left) {
  const framework::SkinPicture normal = framework::LoadSkinPicture(bank, normalEntry);
  // OnScroll tells the direction from the widget's id alone, so a side's button and hot spot must
  // both carry one of its two ids.
  auto* button = new framework::Button(left ? kLeftButtonId : kRightButtonId, normal.x, normal.y,
                                       normal.width, normal.height, this);
  button->SetNormalImage(normal.bitmap);
  button->SetPressedImage(framework::LoadSkinPicture(bank, pressedEntry).bitmap);
  button->SetColorKey(normal.colorKey);
  button->SetCallback(this, &AvatarCarousel::OnScroll);
  AddChild(kScrollButtonLayer, button);

  const framework::SkinPicture area = framework::LoadSkinPicture(bank, hotSpotEntry);
  auto* hotSpot = new framework::HotSpot(left ? kLeftHotSpotId : kRightHotSpotId, area.x, area.y,
                                         area.width, area.height, this);
  hotSpot->SetCallback(this, &AvatarCarousel::OnScroll);
  AddChild(kScrollHotSpotLayer, hotSpot);
  // The button's colour key replaces the frame's own, which is why SetFrame has to come first;
  // without a frame the step is skipped.
  if (frame_ != nullptr) frame_->SetColorKey(normal.colorKey);
}

// Positions are used only when ShowPictures first makes the slot pictures; later calls swap
// bitmaps and move nothing.
void AvatarCarousel::SetSlotPositions(const std::array<SlotPosition, kSlotCount>& positions) {
  slots_ = positions;
  ShowPictures();
}

// With fewer than five pictures the row wraps within itself: with three, slots 0 and 3 show the
// same one.
Bitmap* AvatarCarousel::SlotBitmap(int slot) const {
  const int index = Wrap(firstIndex_ + slot, count_);
  return slot == kMiddleSlot ? store_.GetMedium(index) : store_.GetSmall(index);
}

void AvatarCarousel::ShowPictures() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (slotPictures_[slot] != nullptr) {
      slotPictures_[slot]->SetBitmap(SlotBitmap(slot));
      continue;
    }
    const bool middle = slot == kMiddleSlot;
    const std::int32_t width = middle ? kMiddleWidth : kSideWidth;
    const std::int32_t height = middle ? kMiddleHeight : kSideHeight;
    const SlotPosition at = slots_[slot];
    slotPictures_[slot] = new framework::Picture(kFirstSlotPictureId + slot, at.x, at.y, width,
                                                 height, SlotBitmap(slot), this);
    AddChild(kPictureLayer, slotPictures_[slot]);
    AddChild(kSlotHotSpotLayer,
             new framework::HotSpot(kFirstSlotHotSpotId + slot, at.x, at.y, width, height, this));
  }
}

void AvatarCarousel::SetSelectedIndex(int index) {
  selectedIndex_ = Wrap(index, count_);
  firstIndex_ = Wrap(selectedIndex_ - kMiddleSlot, count_);
  ShowPictures();
}

void AvatarCarousel::UpdateRemoveButton() {
  // True means disable: the built-in pictures come first in the store, and its Remove refuses
  // them.
  if (listener_ != nullptr) listener_->EnableRemoveButton(selectedIndex_ < BUILTIN_AVATAR_COUNT);
}

// With 20 pictures and the row at 0, a step left passes -1: the row starts at 19, and 19 + 2 wraps
// to 1 for the middle.
void AvatarCarousel::TurnTo(int first, bool click) {
  firstIndex_ = Wrap(first, count_);
  selectedIndex_ = Wrap(firstIndex_ + kMiddleSlot, count_);
  ShowPictures();
  UpdateRemoveButton();
  if (click) PlaySoundEffect(SFX_CLICK);
}

void AvatarCarousel::TurnBy(int steps, bool click) { TurnTo(firstIndex_ + steps, click); }

// A tapped side picture moves to the middle; the middle one stays.
bool AvatarCarousel::OnSlotTapped(std::int32_t hotSpotId) {
  const int slot = hotSpotId - kFirstSlotHotSpotId;
  if (slot < 0 || slot >= kSlotCount) return false;
  // The distance from the middle is the number of steps: hot spot 14 is slot 3 and turns by 1, hot
  // spot 11 is slot 0 and turns by -2. The middle slot turns by 0 without the click.
  TurnBy(slot - kMiddleSlot, slot != kMiddleSlot);
  return true;
}

std::uint8_t AvatarCarousel::OnScroll(void* carousel, framework::Application*,
                                      framework::Widget* widget, std::uint16_t code) {
  if (code != framework::NOTIFY_CLICKED) return 0;
  auto* self = static_cast<AvatarCarousel*>(carousel);
  const std::int32_t id = widget->GetId();
  self->TurnBy(id == kLeftButtonId || id == kLeftHotSpotId ? -1 : 1, true);
  if (framework::UiObject* screen = self->GetParent()) framework::RedrawOnDisplay(screen);
  return 1;
}

framework::LRESULT AvatarCarousel::OnMessage(framework::Application* app, std::uint32_t message,
                                             framework::WPARAM wParam, framework::LPARAM,
                                             std::int32_t* handled) {
  const bool arrow = wParam == platform::VK_LEFT || wParam == platform::VK_RIGHT;
  switch (message) {
    case MSG_CAROUSEL_DELETE:
      DeleteSelected();
      *handled = 1;
      return 0;
    case MSG_CAROUSEL_REFRESH:
      Refresh();
      *handled = 1;
      return 0;
    case platform::WM_KEYDOWN:
      if (arrow) {
        framework::Widget* button =
            FindChild(wParam == platform::VK_LEFT ? kLeftButtonId : kRightButtonId);
        // An arrow key acts as a click on its side's button, so until AddScrollButton has made
        // that button the key does nothing and is not marked handled.
        if (button != nullptr) *handled = OnScroll(this, app, button, framework::NOTIFY_CLICKED);
      }
      return 0;
    case platform::WM_KEYUP:
      if (arrow) *handled = 1;
      return 0;
    case framework::MSG_NOTIFY: {
      const auto id = static_cast<std::int32_t>(wParam & 0xFFFF);
      const auto code = static_cast<std::uint16_t>(wParam >> 16);
      // A slot tap has already updated the remove button through TurnTo; other notifications do it
      // here.
      if (code != framework::NOTIFY_CLICKED || !OnSlotTapped(id)) UpdateRemoveButton();
      *handled = 1;
      return 0;
    }
    default:
      return 0;
  }
}

void AvatarCarousel::DeleteSelected() {
  // Later pictures have moved down one index, so without the step back the next picture would be
  // chosen. For a built-in picture Remove returns 0 and the choice stays.
  if (store_.Remove(Wrap(selectedIndex_, count_)) == 1) --selectedIndex_;
  count_ = store_.GetCount();
  selectedIndex_ = Wrap(selectedIndex_, count_);
  firstIndex_ = Wrap(selectedIndex_ - kMiddleSlot, count_);
  // The store has already deleted the removed bitmaps, so the slots must get new ones before
  // anything is drawn.
  ShowPictures();
  UpdateRemoveButton();
  framework::RedrawOnDisplay(this);
}

void AvatarCarousel::Refresh() {
  count_ = store_.GetCount();
  selectedIndex_ = count_ - 1;
  // Two before the chosen last picture: with 20 pictures the row starts at 17 and the middle slot
  // shows 19.
  firstIndex_ = Wrap(count_ - 3, count_);
  ShowPictures();
  if (listener_ != nullptr) listener_->EnableRemoveButton(false);
  framework::RedrawOnDisplay(this);
}

}  // namespace game
