# Holding, wearing, seating and lying down, through real part contacts on the test clock.
sp_test(characters_attach_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CharacterItemAttachTest.cpp
  LIBS characters scene items_framework)
add_dependencies(characters_attach_tests content)
