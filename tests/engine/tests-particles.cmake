sp_test(engine_particles_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ParticleSystemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParticleRenderTest.cpp
  LIBS engine)
