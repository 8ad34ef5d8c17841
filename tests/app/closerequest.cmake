# The close request comes from a client of its own on the test's display, through libxcb.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
scrivet_add_test(tst_closerequest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_closerequest.cpp
                 LIBS app PkgConfig::XCB TIMEOUT 180 COST 45)
