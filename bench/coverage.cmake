wnova_add_bench(bench_coverage SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_coverage.cpp LIBS wnova_engine)
