#pragma once
// The player picture chooser of the options screen: five pictures of the avatar store around
// the chosen one, the chosen one larger in the middle, turned left or right by the two scroll
// buttons, the arrow keys or a tap on a side picture. Slot i shows picture (first + i) mod
// count, so the middle one (slot 2) is always the chosen one.
#include <array>
#include <cstdint>
#include <string>

#include "framework/ui/container.h"

class Bitmap;
class SkinBank;

namespace framework {
class Button;
class Picture;
}  // namespace framework

namespace game {

class AvatarStore;

// Messages of the options screen to the carousel, sent straight to it (their numbers are
// also window messages, so they never go through the window).
inline constexpr std::uint32_t MSG_CAROUSEL_DELETE = 10;
inline constexpr std::uint32_t MSG_CAROUSEL_REFRESH = 11;

// The screen the carousel sits on: told whenever the choice changes whether the chosen
// picture may be removed.
class AvatarChoiceListener {
 public:
  virtual ~AvatarChoiceListener() = default;
  virtual void EnableRemoveButton(bool disable) = 0;
};

struct SlotPosition {
  std::int32_t x;
  std::int32_t y;
};

class AvatarCarousel : public framework::Container {
 public:
  static constexpr std::int32_t kFrameId = 2;
  static constexpr std::int32_t kLeftButtonId = 9;
  static constexpr std::int32_t kRightButtonId = 10;
  static constexpr std::int32_t kLeftHotSpotId = 21;
  static constexpr std::int32_t kRightHotSpotId = 22;
  // Slot pictures 3 to 7 and their hot spots 11 to 15, slot 2 in the middle.
  static constexpr std::int32_t kFirstSlotPictureId = 3;
  static constexpr std::int32_t kFirstSlotHotSpotId = 11;
  static constexpr int kSlotCount = 5;
  static constexpr int kMiddleSlot = 2;

  // Child places count from the carousel's top-left. A chosen index outside the store
  // chooses picture 0.
  AvatarCarousel(std::int32_t id, const framework::RECT& rect, framework::UiObject* parent,
                 AvatarStore& store, int selectedIndex, AvatarChoiceListener* listener);
  ~AvatarCarousel() override;

  void SetFrame(SkinBank& bank, const std::string& entry);
  void AddScrollButton(SkinBank& bank, const std::string& hotSpotEntry,
                       const std::string& normalEntry, const std::string& pressedEntry, bool left);
  void SetSlotPositions(const std::array<SlotPosition, kSlotCount>& positions);
  // Fills the five slots from the store.
  void ShowPictures();

  int GetSelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int index);

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;

  // The chosen user picture leaves the store; the one before it is chosen.
  void DeleteSelected();
  // The newest picture is chosen.
  void Refresh();

 private:
  // Turns the row so that first becomes the first index, with or without the click.
  void TurnTo(int first, bool click);
  void TurnBy(int steps, bool click);
  void UpdateRemoveButton();
  bool OnSlotTapped(std::int32_t hotSpotId);
  Bitmap* SlotBitmap(int slot) const;
  static std::uint8_t OnScroll(void* carousel, framework::Application* app,
                               framework::Widget* widget, std::uint16_t code);

  AvatarStore& store_;
  AvatarChoiceListener* listener_;
  std::array<SlotPosition, kSlotCount> slots_{
      {{29, 10}, {80, 10}, {131, 10}, {182, 10}, {233, 10}}};
  int selectedIndex_ = 0;
  int firstIndex_ = 0;
  int count_ = 0;
  framework::Picture* frame_ = nullptr;
  std::array<framework::Picture*, kSlotCount> slotPictures_{};
};

}  // namespace game
