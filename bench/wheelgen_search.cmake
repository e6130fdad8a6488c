if(TARGET wheelgen_search)
  wnova_add_bench(bench_wheelgen_search SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_wheelgen_search.cpp
    LIBS wheelgen_search)
endif()
