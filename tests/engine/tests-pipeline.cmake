sp_test(engine_pipeline_tests
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImageTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FontRasterTest.cpp
        LIBS engine ZLIB::ZLIB)
