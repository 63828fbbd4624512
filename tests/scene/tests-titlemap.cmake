# The title and map screens on the built layouts, with a loopback promotion server.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CPP_HTTPLIB_TITLEMAP REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
sp_test(scene_titlemap_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TitleMapTest.cpp
  LIBS scene items_framework PkgConfig::CPP_HTTPLIB_TITLEMAP OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB Threads::Threads)
# The layouts and sounds come from the built content folder.
add_dependencies(scene_titlemap_tests content)
