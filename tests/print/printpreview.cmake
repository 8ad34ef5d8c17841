scrivet_add_test(tst_printpreview SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_printpreview.cpp
                 LIBS view Qt6::Pdf)
