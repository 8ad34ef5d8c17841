# The report fuzzer, in a tree of its own configured with clang and SCRIVET_FUZZ (see
# tools/setup.sh): everything there is built with libFuzzer's coverage, ASan and UBSan.
if(NOT SCRIVET_FUZZ)
  return()
endif()
add_executable(fuzz_report ${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz_report.cpp)
target_include_directories(fuzz_report PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                                               ${CMAKE_CURRENT_LIST_DIR}/../common)
target_link_libraries(fuzz_report PRIVATE report)
target_link_options(fuzz_report PRIVATE -fsanitize=fuzzer)
# A short run; what it finds stays in the corpus for the next.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz/corpus)
add_test(NAME fuzz_report
         COMMAND fuzz_report -max_total_time=20 -max_len=8192 -print_final_stats=1
                 corpus ${CMAKE_CURRENT_LIST_DIR}/fuzz/seeds
         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
set_tests_properties(fuzz_report PROPERTIES TIMEOUT 300)
