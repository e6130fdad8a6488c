wnova_add_bench(bench_catalogue SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_catalogue.cpp LIBS wnova_engine)
