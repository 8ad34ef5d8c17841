add_executable(bench_program ${CMAKE_CURRENT_LIST_DIR}/bench_program.cpp)
target_link_libraries(bench_program PRIVATE app)
# The fake ports and printouts of the window tests.
target_include_directories(bench_program PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
