# A short libFuzzer run of the report code; the fuzzer is built by clang outside the
# project's own compiler, and the test is skipped where clang is missing (fails under CI).
add_test(NAME fuzz_report
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/fuzz/run_fuzz.sh ${CMAKE_SOURCE_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/fuzz 20)
set_tests_properties(fuzz_report PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
