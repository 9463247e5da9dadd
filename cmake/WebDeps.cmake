# The third-party libraries of the shared libraries, for the web build, under
# the names the desktop's CMake gives them, so the libraries up to the game
# are declared once for both: SQLite compiled from its amalgamation (npm,
# locked in web/package-lock.json), Debian's header-only nlohmann-json and
# stb, and libmd's SHA-256 interface from src/platform/web/compat.
enable_language(C)

set(TIDELORN_HOST_INCLUDE /usr/include CACHE PATH
    "Where Debian's header-only libraries are (nlohmann-json, stb, the GL registry header)")
set(TIDELORN_SQLITE_SOURCE ${CMAKE_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3
    CACHE PATH "Folder of SQLite's amalgamation (sqlite3.c), from web/package-lock.json")
if(NOT EXISTS ${TIDELORN_SQLITE_SOURCE}/sqlite3.c)
  message(FATAL_ERROR
    "No sqlite3.c in ${TIDELORN_SQLITE_SOURCE}: run `npm ci` in web/ (scripts/web.sh does)")
endif()

# clang's check for private fields never read has no counterpart in GCC, so
# the desktop build cannot keep the code clean of it.
add_compile_options(-Wno-unused-private-field)
# The floating-point overloads of <charconv>, which this libc++ lacks, before
# every C++ file.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:-include${CMAKE_SOURCE_DIR}/src/platform/web/compat/charconv_float.h>")
# C++ exceptions are thrown and caught by the game (store and JSON errors).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Each header-only library through a folder of its own, so that no glibc
# header can shadow emscripten's.
set(TIDELORN_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${TIDELORN_HOST_HEADERS}/json ${TIDELORN_HOST_HEADERS}/gl/GL)
file(CREATE_LINK ${TIDELORN_HOST_INCLUDE}/nlohmann ${TIDELORN_HOST_HEADERS}/json/nlohmann SYMBOLIC)
file(CREATE_LINK ${TIDELORN_HOST_INCLUDE}/GL/glcorearb.h ${TIDELORN_HOST_HEADERS}/gl/GL/glcorearb.h
     SYMBOLIC)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
  ${TIDELORN_HOST_HEADERS}/json)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${TIDELORN_HOST_INCLUDE}/stb)
add_library(PkgConfig::LIBMD INTERFACE IMPORTED)
target_include_directories(PkgConfig::LIBMD INTERFACE ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
# No threads in the page: nothing to link.
add_library(Threads::Threads INTERFACE IMPORTED)

# SQLite for one thread with no extensions; WAL needs memory shared between
# processes, which a page does not have, so the stores keep their rollback
# journal here (they ask for WAL and go on without it).
add_library(tidelorn_sqlite STATIC ${TIDELORN_SQLITE_SOURCE}/sqlite3.c)
target_include_directories(tidelorn_sqlite SYSTEM PUBLIC ${TIDELORN_SQLITE_SOURCE})
target_compile_definitions(tidelorn_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_OMIT_WAL SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(tidelorn_sqlite PRIVATE -w)
add_library(PkgConfig::SQLITE ALIAS tidelorn_sqlite)
