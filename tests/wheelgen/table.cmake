# Exact guarantee tables.
if(TARGET wheelgen_table AND TARGET wheelgen_build)
  wnova_add_test(tst_wheelgen_table
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ExactTable.cpp
    LIBS wheelgen_table wheelgen_build)
  target_include_directories(tst_wheelgen_table PRIVATE ${CMAKE_CURRENT_LIST_DIR})
endif()
