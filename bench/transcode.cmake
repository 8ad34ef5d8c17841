add_executable(bench_transcode ${CMAKE_CURRENT_LIST_DIR}/bench_transcode.cpp)
target_include_directories(bench_transcode PRIVATE ${CMAKE_SOURCE_DIR}/tests/report
                                                   ${CMAKE_SOURCE_DIR}/tests/common)
target_link_libraries(bench_transcode PRIVATE report)
