# Depth ordering (checked through what the software target draws) and part triggers
# (through real trigger contacts).
sp_test(items_depth_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DepthSystemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ItemComponentTriggerTest.cpp
  LIBS scene items_framework)
