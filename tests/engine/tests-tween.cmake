sp_test(engine_tween_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/TweenTest.cpp LIBS engine)
