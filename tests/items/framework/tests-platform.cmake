# Platform search and placement through real physics queries on the test clock.
sp_test(items_platform_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BaseItemPlatformTest.cpp
  LIBS scene items_framework)
add_dependencies(items_platform_tests content)
