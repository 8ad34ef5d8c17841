find_package(Qt6 REQUIRED COMPONENTS Network)
scrivet_add_test(tst_reportview SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportview.cpp LIBS view Qt6::Pdf Qt6::Network TIMEOUT 600 COST 30)
scrivet_add_test(tst_growth SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_growth.cpp LIBS view TIMEOUT 300 COST 20)
scrivet_add_test(tst_pagegrowth SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagegrowth.cpp LIBS view)
