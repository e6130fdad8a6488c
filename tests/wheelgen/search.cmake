# Wheel search and the guarantee check.
if(TARGET wheelgen_search AND TARGET wheelgen_build)
  wnova_add_test(tst_wheelgen_search
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_SearchCombin.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tst_SearchCoverage.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tst_Search.cpp
    LIBS wheelgen_search wheelgen_build)
endif()
