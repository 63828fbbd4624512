list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EngineTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Prefab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceLoaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextAsset.cpp
)
