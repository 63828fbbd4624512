# The title and map screens.
target_sources(scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/views/MainView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/MapView.cpp
)
