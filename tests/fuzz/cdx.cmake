wnova_add_fuzz(fuzz_cdx SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzCdx.cpp LIBS wnova_engine wheelgen_writer
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/cdx)
