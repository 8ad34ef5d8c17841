scrivet_add_test(tst_reading SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reading.cpp LIBS app Qt6::Pdf COST 12)
