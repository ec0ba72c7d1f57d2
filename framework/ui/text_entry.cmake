# The text entry boxes: the shared input model, the plain box and the box with smileys.
list(APPEND FRAMEWORK_SOURCES
  ui/text_entry.cpp
  ui/edit_box.cpp
  ui/rich_edit_box.cpp
)
