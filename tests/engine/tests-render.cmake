sp_test(engine_render_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RenderDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderClipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderTargetTest.cpp
  LIBS engine)
