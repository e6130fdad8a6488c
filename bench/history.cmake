wnova_add_bench(bench_history SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_history.cpp
  LIBS wnova_history zvhhttp_writer)
