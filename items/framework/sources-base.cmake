# The item base and its record packing.
list(APPEND ITEMS_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseItemPack.cpp)
