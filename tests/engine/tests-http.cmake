# Talks only to loopback servers that the test runs itself. Debian ships cpp-httplib as a
# compiled library; its pkg-config flags must match the library's build. OpenSSL makes the
# test's throwaway certificate.
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)
sp_test(engine_http_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/HttpTest.cpp
        LIBS engine PkgConfig::CPP_HTTPLIB OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB
             Threads::Threads)
