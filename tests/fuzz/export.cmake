wnova_add_fuzz(fuzz_export_rules SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzExportRules.cpp LIBS wnova_output
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/export_rules MAX_LEN 8192)
