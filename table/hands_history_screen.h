/*
 * Declares a screen that keeps little state of its own: a borrowed hand state, the scroll offset,
 * and pointers to the widgets it updates later. The selected hand is not stored here but asked
 * from the list whenever it is needed. Button and list events arrive through static functions,
 * which receive the screen as an untyped pointer and pass the work on to the private methods.
 */
#pragma once
// The history of the table's hands: a list of the stored hands and the current one, and a
// page of the selected hand's log lines scrolled a line at a time. It changes nothing.
#include <array>
#include <cstdint>

#include "game/screen_base.h"

class SkinBank;

namespace engine {
class HandState;
class TextLog;
}

namespace framework {
class Button;
class Label;
}

namespace game {
class GlowScrollView;
class Settings;
}

namespace table {

class HandsHistoryScreen : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 3;
  static constexpr std::int32_t kOkId = 3;
  static constexpr std::int32_t kHandListId = 4;
  static constexpr std::int32_t kLineDownId = 7;
  static constexpr std::int32_t kLineUpId = 8;
  // The first of kPageLines ids in a row, so 20 to 38 are taken.
  static constexpr std::int32_t kFirstLineLabelId = 20;
  // Tied to the row height and the panel size in the source file; a larger number would run out of
  // the panel.
  static constexpr int kPageLines = 19;
  static constexpr std::int32_t kOkResult = 2;

  // The smiley bank and the settings' smileys feed the hand list; either may be null.
  HandsHistoryScreen(framework::Form* parent, engine::HandState& hand, SkinBank* smileyBank,
                     const game::Settings* settings);

  std::int32_t OnShow(framework::Application* app) override;

  std::int32_t GetScrollOffset() const { return scrollOffset_; }
  game::GlowScrollView* GetHandList() const { return handList_; }
  // The row must be 0 to kPageLines - 1; the index is not checked.
  const framework::Label* GetLineLabel(int row) const { return lineLabels_[row]; }
  framework::Button* GetLineDownButton() const { return lineDown_; }
  framework::Button* GetLineUpButton() const { return lineUp_; }

 private:
  void AddBackground();
  void AddOkButton();
  void AddHandList(SkinBank* smileyBank, const game::Settings* settings);
  framework::Button* AddLineButton(std::int32_t id, std::int32_t x, std::int32_t y,
                                   const char* normal, const char* active,
                                   const char* disabled);
  void FillHandList();
  // The result refers to a log held by the hand state, not to a copy.
  const engine::TextLog& SelectedLog();
  void ShowPage();
  void ScrollBy(std::int32_t lines);

  static std::uint8_t OnOk(void* screen, framework::Application* app, framework::Widget* widget,
                           std::uint16_t code);
  static std::uint8_t OnLineDown(void* screen, framework::Application* app,
                                 framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnLineUp(void* screen, framework::Application* app,
                               framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnHandListChanged(void* screen, framework::Application* app,
                                        framework::Widget* widget, std::uint16_t code);

  engine::HandState& hand_;
  // The index of the log line in the top row, from 0 to the line count less kPageLines, or 0 for a
  // shorter log.
  std::int32_t scrollOffset_ = 0;
  // The widget pointers from here on are set in the constructor and stay the same afterwards.
  game::GlowScrollView* handList_ = nullptr;
  framework::Button* lineDown_ = nullptr;
  framework::Button* lineUp_ = nullptr;
  std::array<framework::Label*, kPageLines> lineLabels_{};
};

}  // namespace table
