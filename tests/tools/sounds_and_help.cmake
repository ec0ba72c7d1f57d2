# The generated sounds, decoded with Tremor as the game decodes them. Tremor and the
# libvorbis encoder define the same symbols, so they never share a program.
poker_test(sound_resource_tests
  SOURCES
    sound_resource_test.cpp
    decoded_sound.cpp
  LINK poker_platform PkgConfig::TREMOR
)

# Pictures of the sounds to look at: sound_sheet <output dir>.
add_executable(sound_sheet sound_sheet.cpp decoded_sound.cpp sheet_picture.cpp)
target_link_libraries(sound_sheet PRIVATE poker_platform PkgConfig::TREMOR PNG::PNG)
target_include_directories(sound_sheet PRIVATE ${PROJECT_SOURCE_DIR})
poker_warnings(sound_sheet)

# The generated help document, read with the game's help reader, and its converter.
poker_test(help_document_tests
  SOURCES
    help_document_test.cpp
  LINK poker_help resgen_help
)

# The sound generator: its checks, its scores and the same bytes on every run.
poker_test(sound_generation_tests
  SOURCES
    sound_generation_test.cpp
  LINK resgen_sound
)
target_compile_definitions(sound_generation_tests PRIVATE POKER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  POKER_RESOURCE_DIR="${CMAKE_BINARY_DIR}/resources")
add_dependencies(sound_generation_tests poker_resources)

# The help pages drawn whole by the help view, to read: help_sheet <output.png>.
add_executable(help_sheet help_sheet.cpp sheet_picture.cpp)
target_link_libraries(help_sheet PRIVATE poker_help PNG::PNG)
target_include_directories(help_sheet PRIVATE ${PROJECT_SOURCE_DIR})
poker_warnings(help_sheet)
