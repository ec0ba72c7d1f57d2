list(APPEND FRAMEWORK_SOURCES
  app/application.cpp
  app/main_window.cpp
  app/win_main.cpp
)
