# The close request comes from an X client of the test's own, through libxcb.
scrivet_add_test(tst_closerequest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_closerequest.cpp
                 LIBS app PkgConfig::XCB TIMEOUT 180 COST 25)
