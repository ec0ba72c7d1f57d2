poker_fuzz_target(debug_position SOURCES debug_position.cpp LINK poker_table)
