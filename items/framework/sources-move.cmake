# Falling, bouncing, sliding and floating.
list(APPEND ITEMS_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseItemMove.cpp)
