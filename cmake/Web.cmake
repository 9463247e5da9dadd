# The web build's own part, after the libraries it shares with the desktop
# (the platform, the game, the services and the backends that need no
# desktop library): the web backends of src/platform/web/, the Game and the
# console from app/ and console/, and the page's executable. No SDL, libcurl,
# fontconfig or thread is in it.

# The video networks' worker runs on the main loop here, not on a thread.
get_target_property(platform_sources tidelorn_platform SOURCES)
list(REMOVE_ITEM platform_sources ${CMAKE_SOURCE_DIR}/src/platform/video/NetworkWorker.cpp)
set_target_properties(tidelorn_platform PROPERTIES SOURCES "${platform_sources}")
# The renderer takes the GL registry header from the host.
target_include_directories(tidelorn_gl SYSTEM PUBLIC ${TIDELORN_HOST_HEADERS}/gl)

set(TIDELORN_WEB_FONT "" CACHE FILEPATH "The subset UI font embedded in the build")
if(NOT TIDELORN_WEB_FONT)
  message(FATAL_ERROR "Set TIDELORN_WEB_FONT to the subset UI font (scripts/web.sh makes it)")
endif()

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
file(GLOB CONSOLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/console/*.cpp)
add_executable(tidelorn ${WEB_SOURCES} ${CONSOLE_SOURCES}
  ${CMAKE_SOURCE_DIR}/src/app/Game.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/DesktopApplication.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/FrameTimer.cpp)
target_link_libraries(tidelorn PRIVATE tidelorn_game tidelorn_null tidelorn_gl tidelorn_store
  tidelorn_stb tidelorn_service_backends tidelorn_png)
target_link_options(tidelorn PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS,callMain
  --embed-file ${TIDELORN_WEB_FONT}@/font/ui.ttf)
set_target_properties(tidelorn PROPERTIES SUFFIX ".js" LINK_DEPENDS ${TIDELORN_WEB_FONT})
