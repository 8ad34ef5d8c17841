scrivet_add_test(tst_polltick SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_polltick.cpp LIBS app Qt6::Pdf COST 12)
