# The map screen's scenery behaviours.
target_sources(scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapScenery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapSceneryUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewBtnSunItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewCableCar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewCar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewCarManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewCat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewCharacter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewClound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewFlyItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewSunMoon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewSwingItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapview/MapViewTouchItemA.cpp
)
