poker_fuzz_target(packet_fields
  SOURCES packet_fields.cpp
  LINK poker_online
)
