poker_fuzz_target(bmp_decoder
  SOURCES bmp_decoder.cpp
  LINK poker_graphics
)
