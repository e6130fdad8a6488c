wnova_add_test(test_wheelgen_build
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/build/CellsRecordsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/build/CoverageConstructTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/build/StoreTest.cpp
  LIBS wheelgen_build)
