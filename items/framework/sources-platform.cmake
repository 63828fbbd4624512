# Platform search and placement.
list(APPEND ITEMS_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseItemPlatform.cpp)
