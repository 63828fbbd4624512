sp_test(engine_pool_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/PoolTest.cpp LIBS engine)
