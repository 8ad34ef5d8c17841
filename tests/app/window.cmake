# The window test reads the X server's properties of the shown window through libxcb, and
# compares the icon with the picture in the source tree.
scrivet_add_test(tst_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_window.cpp
                 LIBS app PkgConfig::XCB)
target_compile_definitions(tst_window PRIVATE
                           SCRIVET_ICON_FILE="${PROJECT_SOURCE_DIR}/app/scrivet.png")
