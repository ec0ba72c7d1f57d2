#pragma once
// The options: the stake type of standalone games, chat, picture sharing and voice sharing,
// and the player picture, chosen in the carousel, imported from the user's picture files,
// downloaded from the club or removed. Run modally over the main menu and the table screens;
// BACK stores the choices and saves the settings. The stake type is stored at once; a
// running standalone game keeps its own until the next one.
#include <cstdint>
#include <memory>

#include "game/avatar_carousel.h"
#include "game/screen_base.h"

namespace framework {
class Button;
class CheckBox;
}  // namespace framework

namespace game {

class App;

class OptionsScreen : public ScreenBase, public AvatarChoiceListener {
 public:
  static constexpr std::int32_t kBackgroundId = 2;
  static constexpr std::int32_t kTitleId = 3;
  static constexpr std::int32_t kCarouselId = 4;
  static constexpr std::int32_t kBackId = 5;
  static constexpr std::int32_t kBrowseId = 7;
  static constexpr std::int32_t kRemoveId = 8;
  static constexpr std::int32_t kDownloadId = 9;
  static constexpr std::int32_t kChatTextId = 10;
  static constexpr std::int32_t kChatBoxId = 11;
  static constexpr std::int32_t kPictureTextId = 12;
  static constexpr std::int32_t kPictureBoxId = 13;
  static constexpr std::int32_t kFixedLimitId = 14;
  static constexpr std::int32_t kNoLimitId = 15;
  static constexpr std::int32_t kPotLimitId = 16;
  static constexpr std::int32_t kPanelId = 18;
  static constexpr std::int32_t kSeparatorId = 19;
  static constexpr std::int32_t kSecondSeparatorId = 20;
  static constexpr std::int32_t kFixedLimitLabelId = 21;
  static constexpr std::int32_t kNoLimitLabelId = 22;
  static constexpr std::int32_t kPotLimitLabelId = 23;
  static constexpr std::int32_t kTitleBarId = 24;
  static constexpr std::int32_t kVoiceBoxId = 25;
  static constexpr std::int32_t kVoiceTextId = 26;
  // The notice that a changed stake waits for the next game.
  static constexpr std::int32_t kNoticeDialogId = 30;
  static constexpr std::int32_t kBackResult = 2;

  OptionsScreen(framework::Form* parent, App& app);
  ~OptionsScreen() override;

  // Called by the carousel whenever its choice changes; redraws the screen.
  void EnableRemoveButton(bool disable) override;

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;

  // The widgets' actions.
  void OnBack();
  void OnRemove();
  void OnBrowse();
  void OnDownload();
  // The chat, picture or voice option, by its check box's id.
  void OnToggle(std::int32_t checkBoxId);
  void OnStake(int stakeType);

  AvatarCarousel* GetCarousel() const { return carousel_; }

 private:
  void AddPanel();
  void AddCarousel();
  void AddButtons();
  void AddOptionRow(std::int32_t boxId, std::int32_t textId, const char* entry,
                    std::u16string_view caption, int widths, std::uint32_t boxLayer, bool ticked);
  void AddStakeChoices();
  framework::CheckBox* StakeBox(int stakeType) const;
  // Whether a table screen exists whose table is standalone, or online.
  bool StandaloneGameRuns() const;
  bool OnlineGameRuns() const;
  std::uint8_t& OptionOf(std::int32_t checkBoxId);
  // After a picture screen: the carousel shows the newest picture when one was added.
  bool RefreshCarouselAfter(std::unique_ptr<framework::Form> pictureScreen);

  static std::uint8_t OnWidget(void* screen, framework::Application* app, framework::Widget* widget,
                               std::uint16_t code);

  App& app_;
  std::int32_t stakeAtOpening_;
  std::uint8_t chat_;
  std::uint8_t voice_;
  std::uint8_t picture_;
  AvatarCarousel* carousel_ = nullptr;
};

}  // namespace game
