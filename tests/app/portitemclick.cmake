scrivet_add_test(tst_portitemclick SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_portitemclick.cpp
                 LIBS app TIMEOUT 120)
