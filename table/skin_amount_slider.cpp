/*
 * Makes an amount slider whose size, pictures and fonts come from the interface skin and the
 * shell. The caller gets it without a range or value set here.
 */
#include "table/skin_amount_slider.h"

#include "framework/ui/skin_picture.h"
#include "game/amount_slider.h"
#include "table/popup_widgets.h"

namespace table {
namespace {

// The margin is as wide as an end label, and both ends of the track get it.
constexpr std::int32_t kTrackMargin = 45;
constexpr std::int32_t kLabelWidth = 45;
constexpr std::int32_t kLabelHeight = 7;
constexpr std::int32_t kEndLabelY = 16;
constexpr std::int32_t kValueLabelX = 8;
constexpr std::int32_t kValueLabelY = 5;

}  // namespace

game::AmountSlider* MakeSkinAmountSlider(std::int32_t id, std::int32_t x, std::int32_t y,
                                         framework::UiObject* parent) {
  SkinBank* skins = PopupUiSkins();
  const framework::SkinPicture track = PopupSkin(skins, "wndGBSliderMessageBoxSlider");
  const framework::SkinPicture thumb = PopupSkin(skins, "wndGBSliderMessageBoxSliderInd");
  // The track's width sets the slider's size and places the right end label: on a track 200 wide
  // it starts at 200 - 45 = 155. Without skins the size is that of an empty entry.
  auto* slider = new game::AmountSlider(
      id, x, y, track.width, track.height, {0, kEndLabelY, kLabelWidth, kLabelHeight},
      {track.width - kLabelWidth, kEndLabelY, kLabelWidth, kLabelHeight},
      {kValueLabelX, kValueLabelY, kLabelWidth, kLabelHeight}, parent);
  // The skin has one track and one thumb for every state.
  slider->SetImages(track.bitmap, thumb.bitmap);
  slider->SetPressedImages(track.bitmap, thumb.bitmap);
  slider->SetDisabledImages(track.bitmap, thumb.bitmap);
  // One colour key serves both pictures, and it is taken from the track.
  slider->SetColorKey(track.colorKey);
  slider->SetMargins(kTrackMargin, kTrackMargin);
  slider->SetMinFont(PopupFont("Numbers1"));
  slider->SetMaxFont(PopupFont("Numbers1"));
  slider->SetValueFont(PopupFont("NumbersScroll"));
  return slider;
}

}  // namespace table
