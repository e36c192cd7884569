# The browser build (emscripten): its libraries come from build-web/wasm-libs (scripts/web-libs),
# the header-only ones from the Debian packages the desktop build uses, GoogleTest from Debian's
# source copy. The targets keep the desktop build's names, so the rest of the build reads the same.
set(TC_WASM_LIBS "${CMAKE_SOURCE_DIR}/build-web/wasm-libs" CACHE PATH "Libraries built for the browser")
set(TC_WEB_DIR "${CMAKE_SOURCE_DIR}/web")

# Exceptions are caught (content errors); coroutines come from <experimental/coroutine> here.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

find_package(box2d REQUIRED CONFIG PATHS "${TC_WASM_LIBS}/lib/cmake/box2d" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# Header-only libraries: copied out of /usr/include, which holds the desktop's system headers too.
foreach(dir nlohmann CLI)
  file(COPY "/usr/include/${dir}" DESTINATION "${CMAKE_BINARY_DIR}/host-headers")
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${CMAKE_BINARY_DIR}/host-headers")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${CMAKE_BINARY_DIR}/host-headers")

# SDL2 and its companions by path: -lSDL2_mixer would quietly pick emscripten's port instead.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${TC_WASM_LIBS}/include/SDL2" "${TC_WASM_LIBS}/include")
set(_libs SDL2_ttf SDL2_image SDL2_mixer SDL2 harfbuzz freetype png16 z vorbisfile vorbis ogg)
list(TRANSFORM _libs REPLACE "(.+)" "${TC_WASM_LIBS}/lib/lib\\1.a")
# SDL's audio calls two runtime helpers that emscripten only includes for its own SDL port.
target_link_libraries(PkgConfig::SDL2 INTERFACE ${_libs}
                      "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TC_WEB_DIR}/sdl-runtime.json")

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

# Programs for node (the command line, the unit tests): the real file system, their exit code,
# and a first line that lets them run as they are (the tests call the command line by its path).
function(tc_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 "--extern-pre-js=${TC_WEB_DIR}/shebang.js")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${TC_WEB_DIR}/shebang.js")
  if(ARGN)
    add_custom_command(TARGET ${target} POST_BUILD COMMAND chmod +x "$<TARGET_FILE:${target}>")
  endif()
endfunction()

# The page: the window front end with the content, the fonts and the page's own files beside it.
function(tc_web_page)
  set(site "${CMAKE_BINARY_DIR}/site")
  set(fonts "${CMAKE_BINARY_DIR}/web-fonts")
  add_custom_command(OUTPUT "${fonts}/NotoColorEmoji.ttf"
    COMMAND /usr/bin/python3 "${TC_WEB_DIR}/subset-emoji.py" "${CMAKE_SOURCE_DIR}"
            /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf "${fonts}/NotoColorEmoji.ttf"
    DEPENDS "${TC_WEB_DIR}/subset-emoji.py" ${TC_CONTENT_FILES}
    COMMENT "Cutting the emoji font to the pictures the game uses")
  add_custom_target(tc_web_fonts DEPENDS "${fonts}/NotoColorEmoji.ttf")

  add_executable(tinycare_web src/app/main.cpp $<TARGET_OBJECTS:tc_platform> $<TARGET_OBJECTS:tc_game> $<TARGET_OBJECTS:tc_sdl>)
  add_dependencies(tinycare_web tc_web_fonts)
  target_include_directories(tinycare_web PRIVATE src)
  target_link_libraries(tinycare_web PRIVATE tc_app box2d::box2d nlohmann_json::nlohmann_json CLI11::CLI11 PkgConfig::SDL2 idbfs.js)
  set(dejavu /usr/share/fonts/truetype/dejavu)
  target_link_options(tinycare_web PRIVATE
    -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']" -sINITIAL_MEMORY=67108864
    "--pre-js=${TC_WEB_DIR}/pre.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/content@/game/content"
    "--preload-file=${fonts}/NotoColorEmoji.ttf@/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
    "--preload-file=${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
    "--preload-file=${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")
  set_target_properties(tinycare_web PROPERTIES OUTPUT_NAME tinycare SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}"
                        LINK_DEPENDS "${TC_WEB_DIR}/pre.js;${fonts}/NotoColorEmoji.ttf;${TC_CONTENT_FILES}")
  foreach(f index.html manifest.webmanifest sw.js icon.svg)
    add_custom_command(TARGET tinycare_web POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy "${TC_WEB_DIR}/${f}" "${site}/${f}")
  endforeach()
endfunction()
