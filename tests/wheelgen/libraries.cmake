# Checks every wheel of the committed libraries (skips while they are not built).
wnova_add_test(test_wheelgen_libraries
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/libraries/LibraryCheckTest.cpp
  LIBS wheelgen_cells wheelgen_search wheelgen_table wnova_wl6
  LABELS slow)
