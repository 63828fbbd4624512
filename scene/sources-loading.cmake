# Scene loading, item creation and the script-type table, the map layout and the storage
# box's layout.
target_sources(scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ItemScriptTypeTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageBox.cpp
)
