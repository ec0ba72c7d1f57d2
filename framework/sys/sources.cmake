list(APPEND FRAMEWORK_SOURCES
  sys/mutex.cpp
)
