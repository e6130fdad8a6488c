wnova_add_bench(bench_log SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_log.cpp LIBS wnova_log)
