# Touch and drag, the drop decision and attachment, through real trigger contacts on the
# test clock; the sounds come from the built content folder.
sp_test(items_touch_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BaseItemTouchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseItemDropTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseItemAttachTest.cpp
  LIBS scene items_framework)
add_dependencies(items_touch_tests content)
