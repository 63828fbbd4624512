# The scene controller with its base, and the scene it drives.
target_sources(scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneController.cpp
)
