# The scene's item queries, its light from the sun and the lamps, and following the camera.
target_sources(scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SceneServices.cpp
)
