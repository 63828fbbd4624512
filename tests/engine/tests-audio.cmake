# The tests make their Ogg Vorbis sounds with libvorbisenc, which comes with SDL_mixer's
# development package.
pkg_check_modules(SP_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
sp_test(engine_audio_tests
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioClipTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/AudioSourceTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/AudioMixerTest.cpp
        LIBS engine PkgConfig::SP_VORBISENC)
