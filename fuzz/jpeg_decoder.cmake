poker_fuzz_target(jpeg_decoder
  SOURCES jpeg_decoder.cpp
  LINK poker_graphics
)
