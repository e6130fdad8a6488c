wnova_add_test(test_wheelgen_build
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/build/CellsRecordsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/build/VerifyConstructTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/build/StoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/build/ReportTest.cpp
  LIBS wheelgen_cells wheelgen_search)

wnova_add_test(test_wheelgen_library_files
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/build/LibraryFilesTest.cpp
  LIBS wheelgen_build)

wnova_add_test(test_wheelgen_build_run
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/build/BuildRunTest.cpp
  LIBS wheelgen_build)
