# The screens on layouts written by the cases.
sp_test(scene_views_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ViewsTest.cpp
  LIBS scene items_framework)
