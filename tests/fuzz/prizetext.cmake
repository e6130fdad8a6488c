wnova_add_fuzz(fuzz_prize_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzPrizeText.cpp LIBS wnova_tools
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/prize_text MAX_LEN 4096)
