scrivet_add_test(tst_zoom SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_zoom.cpp LIBS view Qt6::Pdf COST 5)
