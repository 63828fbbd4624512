# The storage box through real touches on the test clock, on the built demo layout.
sp_test(scene_storagebox_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StorageBoxTest.cpp
  LIBS scene items_framework)
add_dependencies(scene_storagebox_tests content)
