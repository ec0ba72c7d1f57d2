#pragma once
// The chat of an online table, full screen over the table: the eight seats with their pictures
// and names, the last lines of the table's chat log in the seats' colours, and an entry line
// with the on-screen keyboard, the canned phrases and the smileys. SEND puts the line into the
// log, onto the table's chat box and to the club. While it runs it is the session's listener
// and hands every message to the table's first.
#include <cstdint>
#include <string>

#include "game/screen_base.h"
#include "graphics/bitmap.h"

namespace framework {
class Button;
class Label;
class OnScreenKeyboard;
class Picture;
class Widget;
}  // namespace framework

namespace game {
class GlowRichEdit;
class GlowScrollView;
}  // namespace game

namespace table {
class TableContext;
class TableViewScreen;
}  // namespace table

namespace social {

class ChatLogView;

class ChatScreen : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 1;
  static constexpr std::int32_t kSmallListId = 7;
  static constexpr std::int32_t kEntryId = 8;
  static constexpr std::int32_t kKeyboardId = 9;
  static constexpr std::int32_t kSendId = 10;
  static constexpr std::int32_t kPhrasePickerId = 11;
  static constexpr std::int32_t kPhraseEditorId = 12;
  static constexpr std::int32_t kSmileyPickerId = 13;
  static constexpr std::int32_t kBackId = 14;
  static constexpr std::int32_t kBigListId = 17;
  static constexpr std::int32_t kKeyboardCloseId = 19;
  static constexpr std::int32_t kSeatFrameId = 40;
  static constexpr std::int32_t kSeatPictureId = 50;
  static constexpr std::int32_t kSeatTapId = 60;
  static constexpr std::int32_t kSeatNameId = 70;
  static constexpr std::int32_t kBackResult = 1;
  // The newest lines the list shows.
  static constexpr std::uint32_t kShownLines = 20;

  // The table screen is the parent; the chat log is the context's.
  ChatScreen(table::TableViewScreen& table, table::TableContext& context);

  std::int32_t OnShow(framework::Application* app) override;
  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  std::int32_t OnNetMessage(online::NetSession* session, const online::Packet& packet) override;
  std::int32_t OnConnectionEvent(online::NetSession* session, std::int32_t status) override;

  // The typing layout (keyboard shown, small list) or the reading layout (big list).
  void SetChatLayout(bool keyboard);
  void RebuildChatLog();
  void UpdateChatSeat(int seat, bool repaint);
  void SendChatLine();

  static Colour SeatChatColour(int seat);

  game::GlowScrollView* GetVisibleList() const;
  game::GlowRichEdit* GetEntry() const { return entry_; }
  bool IsKeyboardShown() const;

 private:
  void BuildSeats();
  void BuildLists();
  // One of the two lists at the panel's place, of that height, dressed as the chat's lists.
  ChatLogView* MakeLogList(std::int32_t id, std::int32_t height, const char* downEntry);
  void BuildEntry();
  void BuildKeyboard();
  void BuildButtons();

  void OnEditNotify(std::uint16_t code);
  // A character typed on the device's keys (hardware) or on the on-screen keyboard.
  void OnCharacter(char16_t character, bool hardware);
  void OnPickPhrase();
  void OnEditPhrases();
  void OnPickSmiley();
  void OnChatPlayerClick(int seat);
  void OnBack();
  void AppendToEntry(std::u16string_view text);
  void FocusOutEntry();
  void Repaint();

  static std::uint8_t OnButton(void* screen, framework::Application* app, framework::Widget* widget,
                               std::uint16_t code);
  static std::uint8_t OnEntry(void* screen, framework::Application* app, framework::Widget* widget,
                              std::uint16_t code);
  static std::uint8_t OnSeatTap(void* screen, framework::Application* app,
                                framework::Widget* widget, std::uint16_t code);

  table::TableViewScreen& table_;
  table::TableContext& context_;
  // 1 while seat changes are drawn at once; 0 before the first show and while a pop-up runs.
  bool seatRepaint_ = false;
  game::GlowScrollView* smallList_ = nullptr;
  game::GlowScrollView* bigList_ = nullptr;
  game::GlowRichEdit* entry_ = nullptr;
  framework::OnScreenKeyboard* keyboard_ = nullptr;
  framework::Button* send_ = nullptr;
  framework::Button* back_ = nullptr;
  framework::Button* keyboardClose_ = nullptr;
};

}  // namespace social
