# The save archive document: the stored-record packer and the archive of the scene model.
sp_test(scene_archive_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ItemArchiveDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneModelArchiveTest.cpp
  LIBS scene items_framework)
