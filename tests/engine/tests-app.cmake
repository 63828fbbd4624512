sp_test(engine_app_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ApplicationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DemoSceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerPrefsTest.cpp
  LIBS engine)
# The end-to-end cases run the built game.
target_compile_definitions(engine_app_tests PRIVATE
  SP_GAME_EXE="$<TARGET_FILE:schoolplay>"
  SP_TEST_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data")
add_dependencies(engine_app_tests schoolplay)
