# The scene's touch routing and camera drag through real touches on the test clock; the
# items' sounds come from the built content folder.
sp_test(scene_touch_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SceneTouchTest.cpp
  LIBS scene items_framework)
add_dependencies(scene_touch_tests content)
