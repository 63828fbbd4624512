sp_test(engine_assets_tests
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/ResourcesTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/PrefabTest.cpp
        LIBS engine)
target_compile_definitions(engine_assets_tests PRIVATE SP_TEST_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data/assets")
