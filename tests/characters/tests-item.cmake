# The character item: assembly, look and record, the per-frame driver and poses, and the
# framework's seat, bed, script-type and storage-box rules for characters.
sp_test(characters_item_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CharacterItemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CharacterItemPoseTest.cpp
  LIBS characters scene items_framework)
add_dependencies(characters_item_tests content)
