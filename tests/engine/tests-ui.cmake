sp_test(engine_ui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UILayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIEventsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIScreenTest.cpp
  LIBS engine)
