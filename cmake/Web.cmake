# The web build: the same game library and shared backends, compiled to
# WebAssembly by emscripten with the web backends of src/platform/web/ in
# place of SDL, libcurl, fontconfig and the desktop's threads. Configured by
# scripts/web.sh through emcmake; the page and its files are laid out by
# tools/web/site.py from what this builds.
enable_language(C)

set(TIDELORN_HOST_INCLUDE /usr/include CACHE PATH
    "Where Debian's header-only libraries are (nlohmann-json, stb, the GL registry header)")
set(TIDELORN_SQLITE_SOURCE ${CMAKE_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3
    CACHE PATH "Folder of SQLite's amalgamation (sqlite3.c), from web/package-lock.json")
if(NOT EXISTS ${TIDELORN_SQLITE_SOURCE}/sqlite3.c)
  message(FATAL_ERROR "No sqlite3.c in ${TIDELORN_SQLITE_SOURCE}: run `npm ci` in web/ (scripts/web.sh does)")
endif()

# Only the header-only libraries are taken from the host, each through a
# folder of its own, so no glibc header can shadow emscripten's.
set(HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${HOST_HEADERS}/GL)
file(CREATE_LINK ${TIDELORN_HOST_INCLUDE}/nlohmann ${HOST_HEADERS}/nlohmann SYMBOLIC)
file(CREATE_LINK ${TIDELORN_HOST_INCLUDE}/GL/glcorearb.h ${HOST_HEADERS}/GL/glcorearb.h SYMBOLIC)

# clang's check for private fields never read has no counterpart in GCC, so
# the desktop build cannot keep the code clean of it.
add_compile_options(-Wno-unused-private-field)

# C++ exceptions are thrown and caught by the game (store and JSON errors).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# SQLite for one thread with no extensions; WAL needs shared memory between
# processes, which a page does not have, so the stores keep their rollback
# journal here (they ask for WAL and go on without it).
add_library(tidelorn_sqlite STATIC ${TIDELORN_SQLITE_SOURCE}/sqlite3.c)
target_include_directories(tidelorn_sqlite SYSTEM PUBLIC ${TIDELORN_SQLITE_SOURCE})
target_compile_definitions(tidelorn_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_OMIT_WAL SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(tidelorn_sqlite PRIVATE -w)

file(GLOB SERVICES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/services/*.cpp)
add_library(tidelorn_services STATIC ${SERVICES_SOURCES})
target_include_directories(tidelorn_services PUBLIC ${CMAKE_SOURCE_DIR}/src)
# libmd's SHA-256 interface, implemented in the web backends.
target_include_directories(tidelorn_services PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
target_link_libraries(tidelorn_services PUBLIC tidelorn_sqlite)

# The game and the backends every target shares, as on the desktop, without
# the desktop's own backends; the web's video worker replaces the thread.
file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER CORE_SOURCES EXCLUDE REGEX
  "/src/(app|services|server|platform/(http|sdl|share|web))/")
list(FILTER CORE_SOURCES EXCLUDE REGEX "/src/platform/video/NetworkWorker.cpp$")
add_library(tidelorn_core STATIC ${CORE_SOURCES})
target_include_directories(tidelorn_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(tidelorn_core SYSTEM PUBLIC ${HOST_HEADERS}
  ${TIDELORN_HOST_INCLUDE}/stb)
target_link_libraries(tidelorn_core PUBLIC tidelorn_services)

# The web backends, and the desktop loop's frame timer, which is plain C++.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
list(APPEND WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/sdl/FrameTimer.cpp)
add_executable(tidelorn ${WEB_SOURCES})
target_link_libraries(tidelorn PRIVATE tidelorn_core)
set(TIDELORN_WEB_FONT "" CACHE FILEPATH "The subset UI font embedded in the build")
if(NOT TIDELORN_WEB_FONT)
  message(FATAL_ERROR "Set TIDELORN_WEB_FONT to the subset UI font (scripts/web.sh makes it)")
endif()
target_link_options(tidelorn PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS,callMain
  --embed-file ${TIDELORN_WEB_FONT}@/font/ui.ttf)
set_target_properties(tidelorn PROPERTIES SUFFIX ".js" LINK_DEPENDS ${TIDELORN_WEB_FONT})
