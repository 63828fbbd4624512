# The limbs and the pose animator.
list(APPEND CHARACTERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Hand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Leg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LimbPieces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterAnimator.cpp)
