# The map screen's scenery behaviours.
sp_test(scene_mapscenery_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mapview/MapSceneryMotionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mapview/MapSceneryTouchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewCarManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mapview/MapSceneryTest.cpp
  LIBS scene)
# The button sound comes from the built content folder.
add_dependencies(scene_mapscenery_tests content)
