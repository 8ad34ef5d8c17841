scrivet_add_test(tst_find SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_find.cpp LIBS view COST 8)
