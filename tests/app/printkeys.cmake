scrivet_add_test(tst_printkeys SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_printkeys.cpp LIBS app)
