#pragma once
// The slider of the bet, buy-in and cashier boxes: an amount in cents with labels for the
// minimum, the maximum and the value, the value label riding beside the thumb.
#include <cstdint>
#include <string>

#include "framework/ui/label.h"
#include "framework/ui/slider.h"

namespace game {

// An amount in whole cents as the slider shows it ("12.34"); below zero shows 0.00.
std::u16string CentsText(std::int64_t cents);

class AmountSlider : public framework::Slider {
 public:
  static constexpr std::int32_t kMinLabelId = 100;
  static constexpr std::int32_t kMaxLabelId = 101;
  static constexpr std::int32_t kValueLabelId = 102;

  // A label's place relative to the slider.
  struct LabelBox {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
  };

  AmountSlider(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height, const LabelBox& minLabel, const LabelBox& maxLabel,
               const LabelBox& valueLabel, framework::UiObject* parent);
  ~AmountSlider() override;
  int Draw(Canvas* canvas) override;
  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;

  // Repaints at once; with the redraw-behind flag the screen under the slider is repainted
  // first, so a partly transparent slider does not pile up over itself.
  void Redraw(Canvas* canvas);
  void SetRedrawBehind(bool behind) { redrawBehind_ = behind; }

  void SetMinText(std::u16string_view text) { minLabel_.SetText(text); }
  void SetMaxText(std::u16string_view text) { maxLabel_.SetText(text); }
  void SetValueText(std::u16string_view text) { valueLabel_.SetText(text); }
  void SetMinFont(const BitmapFont* font) { minLabel_.SetBitmapFont(font); }
  void SetMaxFont(const BitmapFont* font) { maxLabel_.SetBitmapFont(font); }
  void SetValueFont(const BitmapFont* font) { valueLabel_.SetBitmapFont(font); }
  const framework::Label& GetValueLabel() const { return valueLabel_; }

 private:
  framework::Label minLabel_;
  framework::Label maxLabel_;
  framework::Label valueLabel_;
  bool redrawBehind_ = true;
};

}  // namespace game
