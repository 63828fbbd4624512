# Depth ordering and part triggers.
list(APPEND ITEMS_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DepthSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseItemDepth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemComponentTrigger.cpp)
