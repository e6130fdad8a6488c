wnova_add_fuzz(fuzz_versions SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzVersions.cpp LIBS wnova_online wnova_log
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/versions MAX_LEN 65536)
wnova_add_fuzz(fuzz_rtf SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzRtf.cpp LIBS wnova_online
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/rtf MAX_LEN 32768)
