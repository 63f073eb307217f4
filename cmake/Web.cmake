# The browser build's targets: the engine's web settings, the page, and the tests under node.

# Static-only installs of the SDL libraries name their targets X::X-static.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

set(INKFALL_WEB_DIR "${CMAKE_SOURCE_DIR}/web")

# Debian's emscripten runs JS tools with node, which must find Debian's node modules (acorn):
# set for every compile and link, so `cmake --build build-web` works outside scripts/web too.
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "env NODE_PATH=/usr/share/nodejs")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

function(inkfall_web_engine target)
  # The web C++ library has coroutines only under their experimental names.
  target_include_directories(${target} SYSTEM PUBLIC "${INKFALL_WEB_DIR}/compat")
  target_compile_options(${target} PUBLIC -Wno-deprecated-experimental-coroutine)
  # The HTTP client and the online answer are the page's fetch and navigator.onLine.
  target_link_options(${target} PUBLIC "SHELL:--js-library ${INKFALL_WEB_DIR}/net.js")
  set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS "${INKFALL_WEB_DIR}/net.js")
endfunction()

# Everything the game loads at run time, packed into inkfall.data next to the page.
set(INKFALL_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# The page carries the font cut down to what the game writes (Latin letters, digits and
# punctuation): a tenth of its size. The game finds it at the system font's path.
set(INKFALL_WEB_FONT_SUBSET "${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf")
add_custom_command(OUTPUT "${INKFALL_WEB_FONT_SUBSET}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/font"
  COMMAND /usr/bin/python3 -m fontTools.subset "${INKFALL_WEB_FONT}"
          "--output-file=${INKFALL_WEB_FONT_SUBSET}"
          "--unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+20AC" --layout-features=kern
          --no-hinting --desubroutinize
  DEPENDS "${INKFALL_WEB_FONT}" VERBATIM)
add_custom_target(inkfall_web_font DEPENDS "${INKFALL_WEB_FONT_SUBSET}")

function(inkfall_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "--shell-file=${INKFALL_WEB_DIR}/shell.html"
    "--pre-js=${INKFALL_WEB_DIR}/pre.js"
    "--pre-js=${INKFALL_WEB_DIR}/sound.js"
    "SHELL:--preload-file ${INKFALL_CONTENT_DIR}@/content"
    "SHELL:--preload-file ${INKFALL_WEB_FONT_SUBSET}@${INKFALL_WEB_FONT}"
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    # Debian's patched HTML minifier fails on the shell page.
    -sMINIFY_HTML=0
    # SDL built from source needs the helpers its emscripten port would have pulled in (the
    # names start with $, which no shell quoting survives: they are read from a file).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${INKFALL_WEB_DIR}/library-funcs.json"
    # The smoke test reads the saved progress through the page's file system.
    -sEXPORTED_RUNTIME_METHODS=FS)
  add_dependencies(${target} inkfall_web_font)
  # The content package is made at the link: any content file changed makes it again.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${INKFALL_CONTENT_DIR}/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content_files})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${INKFALL_WEB_FONT_SUBSET}"
    "${INKFALL_WEB_DIR}/shell.html" "${INKFALL_WEB_DIR}/pre.js" "${INKFALL_WEB_DIR}/sound.js"
    "${INKFALL_WEB_DIR}/library-funcs.json")
  # The page's other files: icon, manifest.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${INKFALL_WEB_DIR}/manifest.webmanifest"
            "${INKFALL_WEB_DIR}/icon.svg" "${INKFALL_WEB_DIR}/icon-192.png"
            "${INKFALL_WEB_DIR}/icon-512.png" "$<TARGET_FILE_DIR:${target}>")
endfunction()

function(inkfall_web_tests target)
  # Under node the tests see the real disk (content, temporary folders) directly.
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=128MB -sEXIT_RUNTIME=1 -sTOTAL_STACK=8MB)
endfunction()
