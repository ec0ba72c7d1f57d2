# The help document's converter and its checks.
add_library(resgen_help STATIC ${CMAKE_CURRENT_LIST_DIR}/help_source.cpp)
target_include_directories(resgen_help PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(resgen_help PUBLIC poker_platform_base resgen_files)
poker_warnings(resgen_help)
target_link_libraries(resgen PRIVATE resgen_help)
