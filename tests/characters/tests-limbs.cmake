# The limbs' looks, poses and swing, and the pose animator, on the test clock.
sp_test(characters_limbs_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HandTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LegTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LimbLookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CharacterAnimatorTest.cpp
  LIBS characters scene items_framework)
