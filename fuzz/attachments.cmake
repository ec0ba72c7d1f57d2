poker_fuzz_target(attachments
  SOURCES attachments.cpp
  LINK poker_online
)
