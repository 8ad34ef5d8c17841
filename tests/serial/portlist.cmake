scrivet_add_test(tst_portlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_portlist.cpp LIBS serial)
