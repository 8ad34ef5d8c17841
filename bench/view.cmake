add_executable(bench_view ${CMAKE_CURRENT_LIST_DIR}/bench_view.cpp)
target_link_libraries(bench_view PRIVATE view)
target_include_directories(bench_view PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
