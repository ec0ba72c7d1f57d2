list(APPEND FRAMEWORK_SOURCES
  ui/form.cpp
  ui/layer_stack.cpp
  ui/popup_form.cpp
  ui/ui_object.cpp
  ui/widget.cpp
  ui/widget_layer.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/widgets.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/text_entry.cmake OPTIONAL)
