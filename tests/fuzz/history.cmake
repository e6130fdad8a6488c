wnova_add_fuzz(fuzz_zvh SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzZvh.cpp LIBS wnova_history
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/zvh MAX_LEN 65536)
