# Design constructions: every construction checked exhaustively on many cells.
if(TARGET wheelgen_construct AND TARGET wheelgen_search)
  wnova_add_test(tst_wheelgen_construct
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ConstructDesigns.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tst_ConstructWheels.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tst_ConstructRedundancy.cpp
    LIBS wheelgen_construct wheelgen_search)
endif()
