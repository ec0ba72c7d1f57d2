# The widget toolkit: pictures, buttons, containers, grids, sliders, text layout and lists.
list(APPEND FRAMEWORK_SOURCES
  ui/widget_support.cpp
  ui/picture.cpp
  ui/button.cpp
  ui/check_box.cpp
  ui/radio_button.cpp
  ui/hot_spot.cpp
  ui/color_mask_hot_spot.cpp
  ui/on_screen_keyboard.cpp
  ui/container.cpp
  ui/slider.cpp
  ui/progress_bar.cpp
  ui/animation.cpp
  ui/font_run.cpp
  ui/glyph_item.cpp
  ui/image_item.cpp
  ui/text_layout.cpp
  ui/skin_picture.cpp
  ui/grid_view.cpp
  ui/picture_grid.cpp
  ui/smiley_tokens.cpp
  ui/label.cpp
  ui/text_list_view.cpp
  ui/skin_dialog.cpp
)
