# The body parts: the part base, torso and head, face with its animation, and hair.
sp_test(characters_parts_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CharacterComponentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BodyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FaceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HairTest.cpp
  # The item framework and the scene name the character class, so they come first and the
  # characters library after them.
  LIBS items_framework scene characters)
