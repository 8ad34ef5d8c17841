scrivet_add_test(tst_transcode SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_transcode.cpp LIBS report)
scrivet_add_test(tst_reportdocument SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportdocument.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/PrintoutFixture.h LIBS report)
