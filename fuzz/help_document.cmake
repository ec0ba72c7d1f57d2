poker_fuzz_target(help_document
  SOURCES help_document.cpp
  LINK poker_help
)
