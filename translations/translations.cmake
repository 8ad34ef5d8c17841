# SPDX-License-Identifier: MIT
# The translations and what lupdate reads for them; tools/translations.sh reads the same
# folders with the same options, so that its check and this build agree.
set(SCRIVET_TS_FILES
    ${CMAKE_CURRENT_LIST_DIR}/scrivet_de.ts
    ${CMAKE_CURRENT_LIST_DIR}/scrivet_es.ts
    ${CMAKE_CURRENT_LIST_DIR}/scrivet_fr.ts)
set(SCRIVET_TR_SOURCES)
foreach(folder app view print capture printouts report serial)
  file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/${folder}/*.h
       ${PROJECT_SOURCE_DIR}/${folder}/internal/*.h)
  list(APPEND SCRIVET_TR_SOURCES ${found})
endforeach()
# No line numbers: a moved text changes no .ts file. Texts gone from the sources go from
# the files too.
set(SCRIVET_LUPDATE_OPTIONS -locations none -no-obsolete)
