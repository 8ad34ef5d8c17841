scrivet_add_test(tst_pagetemplate SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagetemplate.cpp LIBS report)
