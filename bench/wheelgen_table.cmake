# Exact guarantee tables against plain enumeration.
if(TARGET wheelgen_table)
  wnova_add_bench(bench_wheelgen_table SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_wheelgen_table.cpp LIBS wheelgen_table)
  target_include_directories(bench_wheelgen_table PRIVATE ${PROJECT_SOURCE_DIR}/tests/wheelgen)
endif()
