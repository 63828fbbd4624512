# The character item: assembly, look and record, and the per-frame driver and poses.
list(APPEND CHARACTERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CharacterItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterItemPose.cpp)
