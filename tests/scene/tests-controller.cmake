# The scene controller on layouts written by the cases, and one run of the built game.
sp_test(scene_controller_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SceneControllerTest.cpp
  LIBS scene items_framework)

# The built game from its boot scene to the curtain after the splash.
sp_test(scene_game_run_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameRunTest.cpp
  LIBS engine)
target_compile_definitions(scene_game_run_tests PRIVATE SP_GAME_EXE="$<TARGET_FILE:schoolplay>")
add_dependencies(scene_game_run_tests schoolplay content)
