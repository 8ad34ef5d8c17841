scrivet_add_test(tst_livereport SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_livereport.cpp LIBS app
                 COST 6)
# A folder of its own: the test puts logo.bmp beside the executable, which no other
# test may see.
set_target_properties(tst_livereport PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                      ${CMAKE_CURRENT_BINARY_DIR}/livereport)
