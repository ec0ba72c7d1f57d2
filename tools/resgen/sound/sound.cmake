# Synthesis and Ogg Vorbis encoding of the program's sounds.
add_library(resgen_sound STATIC
  ${CMAKE_CURRENT_LIST_DIR}/effect_bank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_score.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/synth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorbis_encoder.cpp
)
target_include_directories(resgen_sound PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(resgen_sound PUBLIC resgen_files PkgConfig::VORBISENC Threads::Threads)
poker_warnings(resgen_sound)
target_link_libraries(resgen PRIVATE resgen_sound)
# Synthesis runs in every build; unoptimised it would slow the debug build by seconds.
target_compile_options(resgen_sound PRIVATE $<$<CONFIG:Debug>:-O2>)
