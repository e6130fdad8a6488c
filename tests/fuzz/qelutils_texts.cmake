wnova_add_fuzz(fuzz_qelutils_texts SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_qelutils_texts.cpp
  LIBS wnova_qelutils CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_qelutils_texts MAX_LEN 4096)
