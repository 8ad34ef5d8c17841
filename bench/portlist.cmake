add_executable(bench_portlist ${CMAKE_CURRENT_LIST_DIR}/bench_portlist.cpp)
target_link_libraries(bench_portlist PRIVATE serial)
