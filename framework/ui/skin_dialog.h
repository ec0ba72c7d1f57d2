#pragma once
// The pop-up base of the message, wait and amount boxes: a picture, a label and a frame
// animation from named skin entries in fixed children, and buttons that end the dialog with
// their id. Hardware keys can be bound to skin buttons.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "framework/ui/popup_form.h"
#include "graphics/bitmap.h"

class SkinBank;

namespace framework {

class Animation;
class Label;

class SkinDialog : public PopupForm {
 public:
  static constexpr std::int32_t kLabelId = 12;
  static constexpr std::int32_t kImageId = 13;
  static constexpr std::int32_t kAnimationId = 14;
  static constexpr std::uint32_t kImageLayer = 20;
  static constexpr std::uint32_t kLabelLayer = 30;
  static constexpr std::uint32_t kButtonLayer = 40;
  static constexpr std::uint32_t kAnimationLayer = 50;

  SkinDialog(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
             std::int32_t height, std::int32_t style, Form* parent);
  // Stops a running animation before the children go.
  ~SkinDialog() override;

  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;
  // A key code of 0 binds nothing; a key already bound adds no button.
  virtual void AddSkinButton(std::int32_t id, std::int32_t x, std::int32_t y, SkinBank& bank,
                             const std::string& normal, const std::string& pushed,
                             std::uint32_t keyCode);

  void AddSkinImage(std::int32_t x, std::int32_t y, SkinBank& bank, const std::string& name);
  // Replaces the animation with one frame per entry; it is not started.
  void AddSkinAnimation(std::int32_t x, std::int32_t y, SkinBank& bank, std::uint32_t interval,
                        std::initializer_list<const char*> names);
  bool StartAnimation();
  bool StopAnimation();
  void RemoveAnimation();
  // Moves and rewrites the label when there is one.
  void SetSkinLabel(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::u16string_view text, Colour colour, unsigned format);
  // A colour or format of -1 keeps the label's own.
  void SetLabelText(std::u16string_view text, std::int32_t colour, std::int32_t format);
  void SetBackdropOpacity(std::uint32_t percent) { PopupForm::SetBackdropOpacity(percent); }

  // The callback of the dialog's buttons: a click ends the dialog with the button's id.
  static std::uint8_t OnSkinButton(void* dialog, Application* app, Widget* button,
                                   std::uint16_t code);

  std::int32_t GetStyle() const { return style_; }

 private:
  Animation* FindAnimation() const;
  Label* FindLabel() const;
  void DeleteWidget(std::int32_t id);

  std::int32_t style_;
  std::map<std::uint32_t, std::int32_t> keyMap_;
};

}  // namespace framework
