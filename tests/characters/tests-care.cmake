# Eating, illness and cure, bandage places, changing pants and shoes, on the test clock.
sp_test(characters_care_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CharacterItemCareTest.cpp
  LIBS characters scene items_framework)
add_dependencies(characters_care_tests content)
