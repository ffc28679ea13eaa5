# The outside world, found the ways that work on Debian 12. Each library links PRIVATE to the
# platform seam that wraps it, so no game target sees its headers.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
if(NR_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(NR_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Libraries of the seams that need them; each is looked up once here.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)        # PkgConfig::BULLET
find_package(SDL2 CONFIG REQUIRED)                                # SDL2::SDL2
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)                                     # OpenGL::GL
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)          # PkgConfig::EPOXY
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED) # /usr/include/stb
find_package(CURL REQUIRED)                                       # CURL::libcurl
find_package(PNG REQUIRED)                                        # PNG::PNG
find_package(nlohmann_json 3.11 REQUIRED)                         # nlohmann_json::nlohmann_json
if(NR_TESTS)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)  # PkgConfig::HTTPLIB (loopback test servers)
endif()
