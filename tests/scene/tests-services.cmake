# The scene's item queries, its light and following the camera, on the loading fixture.
sp_test(scene_services_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SceneServicesTest.cpp
  LIBS scene items_framework)
