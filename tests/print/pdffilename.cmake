scrivet_add_test(tst_pdffilename SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pdffilename.cpp LIBS print)
