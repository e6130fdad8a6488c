wnova_add_bench(bench_history SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_history.cpp
  LIBS wnova_history zvhhttp_writer)
wnova_add_bench(bench_history_damaged SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_history_damaged.cpp
  LIBS wnova_history)
