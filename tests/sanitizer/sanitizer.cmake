# SPDX-License-Identifier: MIT
# Run-time settings of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# for the tests of a SCRIVET_SANITIZE build, and of ThreadSanitizer for those of a
# SCRIVET_TSAN build: scrivet_sanitizer_environment(<test>).
function(scrivet_sanitizer_environment test)
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  if(SCRIVET_TSAN)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
      "TSAN_OPTIONS=suppressions=${dir}/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1")
  endif()
  if(NOT SCRIVET_SANITIZE)
    return()
  endif()
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    # Chromium frees some objects through a base-class pointer of a smaller size; ASan
    # cannot tell its modules from ours for this check, so it is off (leaks, overflows
    # and use-after-free stay on everywhere).
    "ASAN_OPTIONS=detect_leaks=1:new_delete_type_mismatch=0:check_initialization_order=1"
    "LSAN_OPTIONS=suppressions=${dir}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    # No OpenGL: the Mesa driver is unloaded before the leak check runs, so its leaks
    # show with an unknown module that no suppression can name. Software rendering
    # keeps it out of the process; our code never touches GL.
    "QT_XCB_GL_INTEGRATION=none"
    "QT_QUICK_BACKEND=software")
endfunction()
