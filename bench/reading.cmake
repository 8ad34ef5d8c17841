add_executable(bench_reading ${CMAKE_CURRENT_LIST_DIR}/bench_reading.cpp)
target_link_libraries(bench_reading PRIVATE view)
target_include_directories(bench_reading PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
