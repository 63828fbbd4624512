# Saving and loading the archive against a plain JSON dump and zlib of the same document.
add_executable(save_bench ${CMAKE_CURRENT_LIST_DIR}/SaveBench.cpp)
target_link_libraries(save_bench PRIVATE core benchmark::benchmark benchmark::benchmark_main)
target_include_directories(save_bench PRIVATE ${PROJECT_SOURCE_DIR})
sp_warnings(save_bench)
