wnova_add_bench(bench_wincheck SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_wincheck.cpp LIBS wnova_tools)
