sp_test(engine_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MathTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransformTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LifetimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CloneTest.cpp
  LIBS engine)
