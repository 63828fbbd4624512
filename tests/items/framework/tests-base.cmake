# The item base and its record packing; one case loads the item base's demo model from the
# built content folder.
sp_test(items_base_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BaseItemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseItemPackTest.cpp
  LIBS scene items_framework)
add_dependencies(items_base_tests content)
