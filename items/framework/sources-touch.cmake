# Touch and drag, the drop decision and attachment.
list(APPEND ITEMS_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseItemTouch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseItemDrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseItemAttach.cpp)
