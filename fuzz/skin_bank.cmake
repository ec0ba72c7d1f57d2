poker_fuzz_target(skin_bank
  SOURCES skin_bank.cpp
  LINK poker_graphics
)
