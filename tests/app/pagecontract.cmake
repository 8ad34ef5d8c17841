# The report's pages and the view's scan of them: both libraries, as the window joins them.
scrivet_add_test(tst_pagecontract SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagecontract.cpp
                 LIBS app)
