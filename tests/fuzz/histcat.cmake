wnova_add_fuzz(fuzz_picks_block SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzPicksBlock.cpp LIBS wnova_history
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_picks_block MAX_LEN 8192)
wnova_add_fuzz(fuzz_zvhlist_cache SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzZvhListCache.cpp
  LIBS wnova_history zvhhttp_writer CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_zvhlist_cache MAX_LEN 65536)
