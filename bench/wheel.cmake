wnova_add_bench(bench_wheel SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_wheel.cpp LIBS wnova_wl6 wheelgen_writer)
