scrivet_add_test(tst_blockserial SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_blockserial.cpp
                 LIBS serial TIMEOUT 60)
