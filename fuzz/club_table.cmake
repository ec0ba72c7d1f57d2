poker_fuzz_target(club_table
  SOURCES club_table.cpp
  LINK poker_server
)
