sp_test(engine_app_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ApplicationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DemoSceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerPrefsTest.cpp
  LIBS engine)
# The end-to-end cases run the shell with the engine's demo scenes.
add_executable(engine_demo_app ${CMAKE_CURRENT_LIST_DIR}/DemoApp.cpp)
target_link_libraries(engine_demo_app PRIVATE engine)
target_link_options(engine_demo_app PRIVATE -rdynamic)
sp_warnings(engine_demo_app)
target_compile_definitions(engine_app_tests PRIVATE
  SP_DEMO_APP="$<TARGET_FILE:engine_demo_app>"
  SP_TEST_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data")
add_dependencies(engine_app_tests engine_demo_app)
