scrivet_add_test(tst_portrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_portrules.cpp LIBS serial)
