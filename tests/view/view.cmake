find_package(Qt6 REQUIRED COMPONENTS Network)
scrivet_add_test(tst_reportview SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportview.cpp LIBS view Qt6::Pdf Qt6::Network TIMEOUT 600)
