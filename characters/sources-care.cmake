# Eating, illness and cure, bandage places, changing pants and shoes.
list(APPEND CHARACTERS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CharacterItemCare.cpp)
