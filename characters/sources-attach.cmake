# Holding, wearing, seating and lying down.
list(APPEND CHARACTERS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CharacterItemAttach.cpp)
