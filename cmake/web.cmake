# The browser build (WebAssembly + WebGL2) of the same sources, with emscripten: brevalo.js, .wasm and .data.
# scripts/web configures it with BREVALO_WEB_DEPS, the folder where scripts/web-deps built SDL2, SDL2_mixer,
# Bullet and Dear ImGui for the web, and BREVALO_WEB_FONT, the font cut to the shipped languages' glyphs.
set(BREVALO_WEB_DEPS "" CACHE PATH "Folder of the libraries built for the web")
set(BREVALO_WEB_FONT "" CACHE FILEPATH "The interface font to ship")
set(BREVALO_WEB_FONT_LICENCE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH "The interface font's licence")
set(BREVALO_WEB_NODE OFF CACHE BOOL "Build for node (the headless match) instead of the page")
if(NOT BREVALO_WEB_DEPS)
  message(FATAL_ERROR "BREVALO_WEB_DEPS is not set: configure through scripts/web")
endif()
set(WEB_PREFIX ${BREVALO_WEB_DEPS}/prefix)

file(GLOB_RECURSE BREVALO_WEB_SOURCES CONFIGURE_DEPENDS ${BREVALO_SOURCE_GLOBS} src/app/*.cpp)
if(BREVALO_WEB_NODE)
  # The headless match under node: no window, no page.
  list(FILTER BREVALO_WEB_SOURCES EXCLUDE REGEX "/src/runtime/(render/gl|app)/|_web\\.cpp$")
endif()
add_executable(brevalo ${BREVALO_WEB_SOURCES})
target_include_directories(brevalo PRIVATE src src/runtime/web_compat)
target_include_directories(brevalo SYSTEM PRIVATE ${WEB_PREFIX}/include ${WEB_PREFIX}/include/SDL2
  ${WEB_PREFIX}/include/bullet ${WEB_PREFIX}/include/imgui)
# Header-only libraries come from the machine's -dev packages: only their own folders are linked in, so the
# machine's C library headers never mix with emscripten's.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(h nlohmann CLI)
  file(CREATE_LINK /usr/include/${h} ${WEB_HEADERS}/${h} SYMBOLIC)
endforeach()
file(CREATE_LINK /usr/include/stb/stb_image_write.h ${WEB_HEADERS}/stb_image_write.h SYMBOLIC)
target_include_directories(brevalo SYSTEM PRIVATE ${WEB_HEADERS})
if(BREVALO_WEB_NODE)
  target_compile_definitions(brevalo PRIVATE BREVALO_BUNDLED_DATA_DIR="${CMAKE_SOURCE_DIR}/data" BREVALO_NO_WINDOW)
else()
  target_compile_definitions(brevalo PRIVATE BREVALO_BUNDLED_DATA_DIR="/data")
endif()
# Exceptions: WebAssembly's own (smaller and faster code; every browser with WebGL 2 since 2022 has them) or
# emscripten's JavaScript emulation (for older browsers).
set(BREVALO_WEB_EXCEPTIONS "wasm" CACHE STRING "How thrown exceptions are built: wasm or js")
if(BREVALO_WEB_EXCEPTIONS STREQUAL "wasm")
  set(WEB_EXCEPTIONS -fwasm-exceptions)
else()
  set(WEB_EXCEPTIONS -fexceptions)
endif()
target_compile_options(brevalo PRIVATE ${WEB_EXCEPTIONS} -Wno-deprecated-experimental-coroutine)
set(WEB_LINK
  ${WEB_EXCEPTIONS} -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  "-sEXPORTED_FUNCTIONS=_main,_brevalo_command,_brevalo_text_input,_brevalo_page_state,_brevalo_back"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data")
# SDL built outside emscripten's own port needs these JavaScript helpers linked in; a file keeps the dollar signs
# away from the shell and the build tool.
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
if(BREVALO_WEB_NODE)
  list(APPEND WEB_LINK -sENVIRONMENT=node -sNODERAWFS=1 "-sEXPORTED_FUNCTIONS=_main"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node-pre.js")
  list(REMOVE_ITEM WEB_LINK "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "-sEXPORTED_FUNCTIONS=_main,_brevalo_command,_brevalo_text_input,_brevalo_page_state,_brevalo_back")
else()
  list(APPEND WEB_LINK -sENVIRONMENT=web -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${BREVALO_WEB_FONT}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    # The font's licence travels with the cut font (Bitstream Vera: its notice in all copies).
    "SHELL:--preload-file ${BREVALO_WEB_FONT_LICENCE}@/usr/share/doc/fonts-dejavu-core/copyright")
endif()
if(BREVALO_WERROR)
  list(APPEND WEB_LINK -Werror)
endif()
target_link_options(brevalo PRIVATE ${WEB_LINK})
# What the link packs in besides the objects: a change to any of them links again.
file(GLOB_RECURSE WEB_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(WEB_LINK_DEPENDS ${WEB_DATA_FILES})
if(BREVALO_WEB_NODE)
  list(APPEND WEB_LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node-pre.js)
else()
  list(APPEND WEB_LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${BREVALO_WEB_FONT} ${BREVALO_WEB_FONT_LICENCE})
endif()
set_target_properties(brevalo PROPERTIES LINK_DEPENDS "${WEB_LINK_DEPENDS}")
target_link_libraries(brevalo PRIVATE
  ${WEB_PREFIX}/lib/libimgui.a ${WEB_PREFIX}/lib/libSDL2_mixer.a ${WEB_PREFIX}/lib/libSDL2.a
  ${WEB_PREFIX}/lib/libBulletDynamics.a ${WEB_PREFIX}/lib/libBulletCollision.a ${WEB_PREFIX}/lib/libLinearMath.a)
