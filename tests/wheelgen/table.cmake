# Exact guarantee tables.
if(TARGET wheelgen_table)
  wnova_add_test(tst_wheelgen_table
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ExactTable.cpp
    LIBS wheelgen_table)
  target_include_directories(tst_wheelgen_table PRIVATE ${CMAKE_CURRENT_LIST_DIR})
endif()
