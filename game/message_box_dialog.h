#pragma once
// The game's message box: a short text over one or two buttons, returning the code of the
// pressed button. Without buttons and with a connection animation it is the wait box, which a
// network handler ends with a code of its own through EndModal.
#include <cstdint>
#include <string>

#include "framework/ui/skin_dialog.h"
#include "game/key_operations.h"

namespace game {

// The system's dialog results, which the buttons return.
inline constexpr std::int32_t IDOK = 1;
inline constexpr std::int32_t IDCANCEL = 2;
inline constexpr std::int32_t IDRETRY = 4;
inline constexpr std::int32_t IDYES = 6;
inline constexpr std::int32_t IDNO = 7;

// Button sets; any other value gives a box without buttons.
inline constexpr std::int32_t kButtonsYesNo = 0;
inline constexpr std::int32_t kButtonsOkCancel = 1;
inline constexpr std::int32_t kButtonsRetryCancel = 2;
inline constexpr std::int32_t kButtonsOk = 3;
inline constexpr std::int32_t kButtonsCancel = 4;
inline constexpr std::int32_t kButtonsNone = 5;

// A box in the dialog's coordinates.
struct TextBox {
  std::int32_t x;
  std::int32_t y;
  std::int32_t width;
  std::int32_t height;
  bool operator==(const TextBox&) const = default;
};

class MessageBoxDialog : public framework::SkinDialog, public KeyOperations {
 public:
  static constexpr std::int32_t kBackgroundId = 11;
  static constexpr std::uint32_t kBackgroundLayer = 1;
  static constexpr std::int32_t kButtonY = 75;

  MessageBoxDialog(std::int32_t dialogId, std::int32_t buttonSet, framework::Form* parent);
  ~MessageBoxDialog() override;

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  framework::LRESULT OnDialogMessage(framework::Application* app, std::uint32_t message,
                                     framework::WPARAM wParam, framework::LPARAM lParam,
                                     std::int32_t* handled);

  void SetText(std::u16string_view text);
  // A picture of the interface bank at the top right.
  void SetPicture(const std::string& skinName);
  // The wait box's connection animation, red or green; the text moves down to make room.
  void ShowRedProgress();
  void ShowGreenProgress();
  void StopProgress();

  // A button that ends the box with its result code.
  static void AddDialogButton(MessageBoxDialog* dialog, std::int32_t resultCode, std::int32_t x,
                              std::int32_t y);

  const std::u16string& GetText() const { return text_; }
  const TextBox& GetTextBox() const { return textBox_; }

 private:
  void ShowProgress(const char* const (&frames)[4]);
  void MoveTextBox(std::int32_t y, std::int32_t height);
  void OnShown();
  void LayOutText();
  void AddButtonsOfSet();

  // The buttons' callback: a click sound, then the box ends on a click.
  static std::uint8_t OnButton(void* dialog, framework::Application* app, framework::Widget* button,
                               std::uint16_t code);

  std::u16string text_;
  TextBox textBox_{11, 12, 209, 59};
};

// Runs a box with the text and the button set over the parent and returns the pressed
// button's result.
std::int32_t RunMessageBox(std::int32_t dialogId, std::int32_t buttonSet, framework::Form* parent,
                           std::u16string_view text);

}  // namespace game
