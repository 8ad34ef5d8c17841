scrivet_add_test(tst_pagemenu SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagemenu.cpp LIBS view COST 15)
