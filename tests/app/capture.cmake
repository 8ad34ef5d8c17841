scrivet_add_test(tst_capture SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_capture.cpp LIBS app COST 20)
scrivet_add_test(tst_earlierprintouts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_earlierprintouts.cpp
                 LIBS app COST 10)
