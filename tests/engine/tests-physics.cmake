sp_test(engine_physics_tests
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/PhysicsQueryTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/PhysicsTriggerTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/PhysicsBodyTest.cpp
        LIBS engine)
