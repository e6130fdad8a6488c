wnova_add_fuzz(fuzz_print_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzPrintSettings.cpp
  LIBS wnova_output wnova_storage CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/print_settings MAX_LEN 16384)
