poker_fuzz_target(wire_stream
  SOURCES wire_stream.cpp
  LINK poker_wire
)
