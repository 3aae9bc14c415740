# The browser build (emscripten): the game program alone, linked from object libraries so every
# self-registering component is kept, against the libraries scripts/web.sh builds from Debian's
# sources. Writes orvik.html, .js, .wasm and .data (the content and the font) into site/.
set(ORVIK_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT ORVIK_WEB_PREFIX)
  set(ORVIK_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix")
endif()

# Routines transfer control between coroutines symmetrically: tail calls keep the stack flat.
# libc++ 13 has the coroutine types in std::experimental only, which clang 14 calls deprecated.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

include(cmake/OrvikTargets.cmake)

set(web_libs)
foreach(lib SDL2_mixer SDL2_ttf SDL2_image freetype SDL2 box2d)
  set(file "${ORVIK_WEB_PREFIX}/lib/lib${lib}.a")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: run scripts/web.sh, which builds it")
  endif()
  # By path: emcc would take -lSDL2_mixer for its own downloaded port.
  list(APPEND web_libs "${file}")
endforeach()
add_library(orvik_web_deps INTERFACE)
target_include_directories(orvik_web_deps SYSTEM INTERFACE "${ORVIK_WEB_PREFIX}/include"
                                                           "${ORVIK_WEB_PREFIX}/include/SDL2")
target_link_libraries(orvik_web_deps INTERFACE ${web_libs})

set(ORVIK_PCH_HEADERS <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map> <algorithm>)

orvik_glob_sources(ENGINE_SOURCES engine EXCLUDE "engine/platform/" "engine/testing/")
add_library(orvik_engine OBJECT ${ENGINE_SOURCES})
target_include_directories(orvik_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(orvik_engine PUBLIC orvik_web_deps)
target_compile_definitions(orvik_engine PUBLIC ORVIK_CONTENT_DIR="/content" ORVIK_VERSION="0.1.0")
target_precompile_headers(orvik_engine PRIVATE ${ORVIK_PCH_HEADERS})

orvik_glob_sources(GAME_SOURCES game)
add_library(orvik_game OBJECT ${GAME_SOURCES})
target_link_libraries(orvik_game PUBLIC orvik_engine)
target_precompile_headers(orvik_game PRIVATE ${ORVIK_PCH_HEADERS})

orvik_glob_sources(PLATFORM_SOURCES engine/platform/sdl)
orvik_glob_sources(BROWSER_SOURCES engine/platform/web)
add_library(orvik_platform OBJECT ${PLATFORM_SOURCES} ${BROWSER_SOURCES})
target_link_libraries(orvik_platform PUBLIC orvik_engine)

set(ORVIK_UNITY_ALONE
    engine/base/Log.cpp engine/base/Random.cpp engine/input/Input.cpp
    engine/physics/detail/PhysicsWorld.cpp game/puzzles/ChaveClass.cpp
    game/core/GameMasterSaveGame.cpp game/puzzles/CadeadoClass.cpp game/movement/CameraFade.cpp
    game/director/Events.cpp)
list(TRANSFORM ORVIK_UNITY_ALONE PREPEND "${CMAKE_SOURCE_DIR}/")
set_source_files_properties(${ORVIK_UNITY_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

file(GLOB app_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/apps/orvik/*.cpp")
add_executable(orvik ${app_sources})
target_link_libraries(orvik PRIVATE orvik_engine orvik_game orvik_platform)
target_compile_definitions(orvik PRIVATE ORVIK_HAVE_SDL=1 ORVIK_WEB=1)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
set(library "${CMAKE_SOURCE_DIR}/web/orvik_library.js")
target_link_options(
  orvik PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sMINIFY_HTML=0
  -lidbfs.js
  "SHELL:--shell-file ${shell}"
  "SHELL:--js-library ${library}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file *.py"
  "SHELL:--exclude-file *.md"
  # The walkthrough's recordings are for CI, not for the player.
  "SHELL:--exclude-file *.replay"
  "SHELL:--exclude-file *.steps"
  "SHELL:--exclude-file *.milestones"
  "SHELL:--exclude-file *.store.json"
  "SHELL:--exclude-file *.end.json"
  "SHELL:--preload-file ${font}@${font}")
set_target_properties(orvik PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY
                                                      "${CMAKE_BINARY_DIR}/site" LINK_DEPENDS "${shell};${library}")
