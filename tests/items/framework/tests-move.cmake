# Falling, bouncing, sliding and floating on the test clock, with the water look read back
# from the sprites' materials.
sp_test(items_move_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BaseItemMoveTest.cpp
  LIBS scene items_framework)
add_dependencies(items_move_tests content)
