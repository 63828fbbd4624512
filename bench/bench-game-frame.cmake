# One frame of the first place with 300 items and four characters, one item dragged.
add_executable(frame_bench ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp)
target_link_libraries(frame_bench PRIVATE engine core scene items_framework platform
  benchmark::benchmark benchmark::benchmark_main)
target_include_directories(frame_bench PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(frame_bench content)
sp_warnings(frame_bench)
