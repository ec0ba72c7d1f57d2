/*
 * Paints a pop-up inside one canvas update: a pale wash over the whole canvas, a plain box if the
 * form has nothing on layer 1, then the form itself.
 */
#include "framework/ui/popup_form.h"

#include "graphics/canvas.h"

namespace framework {

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;
}

PopupForm::PopupForm(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height, Form* parent)
    : Form(id, x, y, width, height, parent) {}

int PopupForm::Draw(Canvas* canvas) {
  canvas->BeginUpdate(nullptr, nullptr);
  canvas->FillRect(0, 0, canvas->GetWidth() - 1, canvas->GetHeight() - 1, kWhite, kWhite,
                   backdropOpacity_);
  // The box has to come before Form::Draw, or it would cover what the form paints.
  if (FindLayer(1) == nullptr) {
    POINT origin;
    GetAbsolutePosition(&origin);
    canvas->FillRect(origin.x, origin.y, GetWidth() - 1, GetHeight() - 1, fillColor_, borderColor_,
                     boxOpacity_);
  }
  Form::Draw(canvas);
  canvas->EndUpdate(nullptr);
  return 1;
}

std::int32_t PopupForm::DoModalTimeout(std::int32_t) { return DoModal(); }

}  // namespace framework
