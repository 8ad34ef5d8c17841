# Two minutes of soak by default (SCRIVET_SOAK_SECONDS sets another length; see the test),
# plus warm-up, the checks and the print previews.
scrivet_add_test(tst_soak SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_soak.cpp LIBS app TIMEOUT 480
                 COST 140)
