# The built content: the models of the item table, the sprites the prefabs name, the six
# places loaded through the real scene loading, and the sounds and effects the code plays.
sp_test(scene_content_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContentPackTest.cpp
  LIBS scene items_framework)
add_dependencies(scene_content_tests content)
