scrivet_add_test(tst_reading SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reading.cpp LIBS app Qt6::Pdf COST 12)
# A folder of its own: the test puts logo.bmp beside the executable, which no other
# test may see.
set_target_properties(tst_reading PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                      ${CMAKE_CURRENT_BINARY_DIR}/reading)
