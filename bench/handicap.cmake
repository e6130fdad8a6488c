wnova_add_bench(bench_handicap SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_handicap.cpp LIBS wnova_picks wnova_engine)
