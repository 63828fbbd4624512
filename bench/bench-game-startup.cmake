# Start-up to the map screen, headless on the test clock.
add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp)
target_link_libraries(startup_bench PRIVATE engine core scene items_framework platform
  benchmark::benchmark benchmark::benchmark_main)
target_include_directories(startup_bench PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(startup_bench content)
sp_warnings(startup_bench)
