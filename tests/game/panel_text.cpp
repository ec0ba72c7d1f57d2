/*
 * Measures how well text reads by comparing pixels of a screenshot in RGB565. One measure takes
 * the places of labels and panels from a form's widgets and compares against a fixed panel colour;
 * the other two work on a plain rectangle of the screen, against its commonest colour or around a
 * given ink. Each starts at 21, the highest contrast ratio there is, and keeps the lowest one met.
 * Areas are cut to the screen before pixels are read.
 */
#include "tests/game/panel_text.h"

#include <algorithm>
#include <map>
#include <vector>

#include "framework/ui/label.h"
#include "framework/ui/widget_layer.h"
#include "game/glow_picture.h"
#include "tests/support/text_contrast.h"

namespace game_tests {
namespace {

// The panel's frame shades into its face over these pixels.
constexpr int kFrame = 3;
// Must match the colour the panels are filled with. It is rounded to RGB565 before use, as the
// pixels are.
constexpr std::uint32_t kPanelColour = 0x11B078;

// The layer matters only for areas made from widgets; those cut from a ScreenArea leave it at 0.
struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  std::uint32_t layer = 0;
  bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Only the size is taken from the widget's rectangle; the corner comes from its absolute position,
// so the result can be used on the screenshot.
Area AreaOf(const framework::Widget& widget, std::uint32_t layer) {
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

// Sorts the visible widgets of all layers into panels, labels and the rest. A widget named in
// captionIds would otherwise count as a button covering the panel, and its caption would be left
// out.
PanelPlaces PlacesOf(const framework::Form& form, std::initializer_list<std::int32_t> captionIds) {
  PanelPlaces places;
  for (const auto& layer : form.GetLayers()) {
    for (const framework::Widget* widget : layer->GetWidgets()) {
      if (!widget->IsVisible()) continue;
      const Area area = AreaOf(*widget, layer->GetNumber());
      if (dynamic_cast<const game::GlowPicture*>(widget) != nullptr) {
        // A panel from 10 to 110 has its face from 13 to 107. One no wider than 6 pixels gets an
        // empty face that holds no point.
        places.faces.push_back({area.left + kFrame, area.top + kFrame, area.right - kFrame,
                                area.bottom - kFrame, area.layer});
      } else if (dynamic_cast<const framework::Label*>(widget) != nullptr ||
                 std::find(captionIds.begin(), captionIds.end(), widget->GetId()) !=
                     captionIds.end()) {
        places.labels.push_back(area);
      } else {
        places.others.push_back(area);
      }
    }
  }
  return places;
}

// The part of the area that lies on the screen.
Area OnScreen(const ScreenArea& area) {
  // An area wholly off the screen comes out with its right edge at or before its left, or its
  // bottom at or above its top, so loops over it do nothing.
  return {std::max(area.left, 0), std::max(area.top, 0),
          std::min(area.right, test_support::Picture::kWidth),
          std::min(area.bottom, test_support::Picture::kHeight)};
}

}  // namespace

double WeakestLabelContrastOnPanels(const framework::Form& form,
                                    const test_support::Picture& picture,
                                    std::initializer_list<std::int32_t> captionIds) {
  const PanelPlaces places = PlacesOf(form, captionIds);
  const std::uint16_t ground = test_support::Rgb565(kPanelColour);
  // Layers draw in rising order: a label shows on a panel below it, unless a picture or a
  // button stands over the panel there.
  const auto onBarePanel = [&](const Area& label, int x, int y) {
    // With a panel on layer 1 and a label on layer 2, a button on layer 1 or above hides the panel
    // at the pixels it covers, while one on layer 0 lies beneath and does not count. A label on
    // the panel's own layer counts as on it.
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
        // Everything that is not exactly the ground colour counts as ink, blended letter edges
        // included. The cheap colour test comes first and spares most pixels the search through
        // the panels.
        if (pixel == ground || !onBarePanel(label, x, y)) continue;
        weakest = std::min(weakest, test_support::ContrastRatio(pixel, ground));
      }
    }
  }
  return weakest;
}

double WeakestContrastOnGround(const test_support::Picture& picture, const ScreenArea& area) {
  const Area inside = OnScreen(area);
  std::map<std::uint16_t, int> counts;
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) ++counts[picture.At(x, y)];
  }
  // Without this an empty area would dereference the end of the map below.
  if (counts.empty()) return 21;
  // When two colours are equally common, the one with the lower pixel value is taken as the
  // ground, since the map is sorted and the first maximum wins.
  const std::uint16_t ground =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  double weakest = 21;
  // How often a colour occurs plays no part here: a single odd pixel can set the result.
  for (const auto& [pixel, count] : counts) {
    if (pixel != ground) weakest = std::min(weakest, test_support::ContrastRatio(pixel, ground));
  }
  return weakest;
}

double WeakestContrastAroundInk(const test_support::Picture& picture, const ScreenArea& area,
                                std::uint16_t ink) {
  const Area inside = OnScreen(area);
  bool found = false;
  double weakest = 21;
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) {
      if (picture.At(x, y) != ink) continue;
      found = true;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // Neighbours outside the area are left out, which also keeps the reads on the screen.
          if (!inside.Holds(x + dx, y + dy)) continue;
          const std::uint16_t next = picture.At(x + dx, y + dy);
          if (next != ink) weakest = std::min(weakest, test_support::ContrastRatio(ink, next));
        }
      }
    }
  }
  // An area filled with nothing but the ink gives 21, as no other colour touches it.
  return found ? weakest : 1;
}

}  // namespace game_tests
