#pragma once
// The editor of the 24 canned phrases, over the chat screen: a tap on a phrase puts it into the
// entry line, the on-screen keyboard (always shown) edits it and SET writes it back into the
// list and the settings. Its button, on the chat screen's editor button, ends it with kClosed.
#include <cstdint>

#include "game/screen_base.h"

namespace framework {
class Button;
class OnScreenKeyboard;
}  // namespace framework

namespace game {
class GlowRichEdit;
class GlowScrollView;
}  // namespace game

namespace table {
class TableContext;
}

namespace social {

class ChatPhraseEditorScreen : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 1;
  static constexpr std::int32_t kListId = 3;
  static constexpr std::int32_t kEntryId = 4;
  static constexpr std::int32_t kSetId = 5;
  static constexpr std::int32_t kKeyboardId = 6;
  static constexpr std::int32_t kCloseId = 7;
  static constexpr std::int32_t kKeyboardCloseId = 8;
  static constexpr std::int32_t kClosed = -1;

  ChatPhraseEditorScreen(framework::Form* parent, table::TableContext& context);

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;

  // Only showing does anything: the keyboard stays for the editor's whole life.
  void ShowKeyboard(bool show);

  game::GlowScrollView* GetList() const { return list_; }
  game::GlowRichEdit* GetEntry() const { return entry_; }
  std::int32_t GetSelectedPhrase() const { return selectedPhrase_; }

 private:
  void OnListNotify(std::uint16_t code);
  void OnEditNotify(std::uint16_t code);
  void OnSetPhrase();
  void Repaint();

  static std::uint8_t OnListChanged(void* editor, framework::Application* app,
                                    framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnEntry(void* editor, framework::Application* app, framework::Widget* widget,
                              std::uint16_t code);
  static std::uint8_t OnButton(void* editor, framework::Application* app, framework::Widget* widget,
                               std::uint16_t code);

  table::TableContext& context_;
  std::int32_t selectedPhrase_ = -1;
  game::GlowScrollView* list_ = nullptr;
  game::GlowRichEdit* entry_ = nullptr;
  framework::OnScreenKeyboard* keyboard_ = nullptr;
  framework::Button* set_ = nullptr;
  framework::Button* keyboardClose_ = nullptr;
};

}  // namespace social
