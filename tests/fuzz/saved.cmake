wnova_add_fuzz(fuzz_saved_wheels SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzSavedWheels.cpp
  LIBS wnova_storage wnova_qelutils CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/saved MAX_LEN 65536)
