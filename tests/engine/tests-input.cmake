# The input tests build real SDL events, so they see SDL's headers.
sp_test(engine_input_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputScriptTest.cpp
  LIBS engine SDL2::SDL2)
