wnova_add_fuzz(fuzz_csv_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzCsvImport.cpp
  LIBS zvhhttp_import zvhhttp_writer wnova_history
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/csvimport MAX_LEN 65536)
