list(APPEND FRAMEWORK_SOURCES
  sys/file_stream.cpp
  sys/font_spec.cpp
  sys/log_file.cpp
  sys/mutex.cpp
)
