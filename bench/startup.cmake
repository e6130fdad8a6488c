if(WNOVA_GUI)
  wnova_add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp
    LIBS wnova_main_gui wnova_storage Qt6::Widgets)
endif()
