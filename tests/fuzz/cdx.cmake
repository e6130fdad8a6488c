wnova_add_fuzz(fuzz_cdx SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzCdx.cpp LIBS wnova_fixtures_catalogue
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/cdx MAX_LEN 65536)
