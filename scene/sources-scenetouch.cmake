# The scene's touch routing and camera drag.
target_sources(scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SceneTouch.cpp
)
