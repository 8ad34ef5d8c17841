scrivet_add_test(tst_logobound SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_logobound.cpp
                 LIBS app Qt6::Pdf COST 20)
# A folder of its own: the test puts logo.bmp beside the executable, which no other
# test may see.
set_target_properties(tst_logobound PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                      ${CMAKE_CURRENT_BINARY_DIR}/logobound)
