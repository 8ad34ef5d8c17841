scrivet_add_test(tst_badinput SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_badinput.cpp LIBS app
                 TIMEOUT 600 COST 11)
