# Scene loading, item creation and the script-type table, on layouts written by the cases.
sp_test(scene_loading_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ItemScriptTypeTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneItemsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneLoadingTest.cpp
  LIBS scene items_framework)
# Place 1 of the built content with the demo tables.
sp_test(scene_loading_demo_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SceneDemoMapTest.cpp
  LIBS scene items_framework)
add_dependencies(scene_loading_demo_tests content)
