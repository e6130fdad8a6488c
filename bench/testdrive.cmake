wnova_add_bench(bench_testdrive SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_testdrive.cpp LIBS wnova_tools)
