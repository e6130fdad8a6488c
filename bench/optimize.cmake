wnova_add_bench(bench_optimize SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_optimize.cpp LIBS wnova_tools)
