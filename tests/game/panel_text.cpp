#include "tests/game/panel_text.h"

#include <algorithm>
#include <vector>

#include "framework/ui/label.h"
#include "framework/ui/widget_layer.h"
#include "game/glow_picture.h"
#include "tests/support/text_contrast.h"

namespace game_tests {
namespace {

// The panel's frame shades into its face over these pixels.
constexpr int kFrame = 3;
constexpr std::uint32_t kPanelColour = 0x11B078;

struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  std::uint32_t layer = 0;
  bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

Area ScreenArea(const framework::Widget& widget, std::uint32_t layer) {
  framework::POINT origin{};
  widget.GetAbsolutePosition(&origin);
  const framework::RECT* rect = widget.GetRect();
  return {origin.x, origin.y, origin.x + (rect->right - rect->left),
          origin.y + (rect->bottom - rect->top), layer};
}

struct PanelPlaces {
  std::vector<Area> faces;   // inside the glow panels' frames
  std::vector<Area> labels;
  std::vector<Area> others;  // pictures and buttons, which may be drawn over a label
};

PanelPlaces PlacesOf(const framework::Form& form) {
  PanelPlaces places;
  for (const auto& layer : form.GetLayers()) {
    for (const framework::Widget* widget : layer->GetWidgets()) {
      if (!widget->IsVisible()) continue;
      const Area area = ScreenArea(*widget, layer->GetNumber());
      if (dynamic_cast<const game::GlowPicture*>(widget) != nullptr) {
        places.faces.push_back({area.left + kFrame, area.top + kFrame, area.right - kFrame,
                                area.bottom - kFrame, area.layer});
      } else if (dynamic_cast<const framework::Label*>(widget) != nullptr) {
        places.labels.push_back(area);
      } else {
        places.others.push_back(area);
      }
    }
  }
  return places;
}

}  // namespace

double WeakestLabelContrastOnPanels(const framework::Form& form,
                                    const test_support::Picture& picture) {
  const PanelPlaces places = PlacesOf(form);
  const std::uint16_t ground = test_support::Rgb565(kPanelColour);
  // Layers draw in rising order: a label shows on a panel below it, unless a picture or a
  // button stands over the panel there.
  const auto onBarePanel = [&](const Area& label, int x, int y) {
    return std::any_of(places.faces.begin(), places.faces.end(), [&](const Area& face) {
      return face.layer <= label.layer && face.Holds(x, y) &&
             std::none_of(places.others.begin(), places.others.end(), [&](const Area& a) {
               return a.layer >= face.layer && a.Holds(x, y);
             });
    });
  };
  double weakest = 21;
  for (const Area& label : places.labels) {
    for (int y = std::max(label.top, 0); y < std::min(label.bottom, picture.kHeight); ++y) {
      for (int x = std::max(label.left, 0); x < std::min(label.right, picture.kWidth); ++x) {
        const std::uint16_t pixel = picture.At(x, y);
        if (pixel == ground || !onBarePanel(label, x, y)) continue;
        weakest = std::min(weakest, test_support::ContrastRatio(pixel, ground));
      }
    }
  }
  return weakest;
}

}  // namespace game_tests
