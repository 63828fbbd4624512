sp_test(engine_routine_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RoutineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SchedulerTest.cpp
  LIBS engine)
