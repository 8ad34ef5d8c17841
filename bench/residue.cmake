add_executable(bench_residue ${CMAKE_CURRENT_LIST_DIR}/bench_residue.cpp)
target_link_libraries(bench_residue PRIVATE app)
# The fake ports, printouts and box catcher of the window tests.
target_include_directories(bench_residue PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
