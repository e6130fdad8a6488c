wnova_add_fuzz(fuzz_ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzIni.cpp LIBS wnova_storage
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/ini MAX_LEN 8192)
# The same over files of thousands of sections: fewer inputs a second, each
# the size of a settings file that has served many histories.
wnova_add_fuzz(fuzz_ini_sections SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzIni.cpp LIBS wnova_storage
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/ini_sections MAX_LEN 131072)
wnova_add_fuzz(fuzz_handover SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzHandOver.cpp LIBS wnova_storage
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/handover MAX_LEN 1024)
