# The body parts: the shared part base, torso, head, face and hair.
list(APPEND CHARACTERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CharacterComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Body.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Head.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Face.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Hair.cpp)
