sp_test(engine_crash_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/CrashLogTest.cpp LIBS engine)
