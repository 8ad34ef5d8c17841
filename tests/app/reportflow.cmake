scrivet_add_test(tst_reportflow SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportflow.cpp LIBS app)
# A folder of its own: the test puts logo.bmp beside the executable, which no other
# test may see.
set_target_properties(tst_reportflow PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                      ${CMAKE_CURRENT_BINARY_DIR}/reportflow)
