wnova_add_fuzz(fuzz_wl6 SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzWl6.cpp LIBS wnova_wl6
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/wl6 MAX_LEN 65536)
